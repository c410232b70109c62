/*
 * Holds the state behind the mixer window: device and destination lists, slider and check-box
 * controls numbered from 1 to kLines, and their captions, all read from a cvmixer::CvMixer
 * component it creates. Form_Load resets everything, creates the component and starts the refresh
 * timer. Mixer_change_device then fills the destinations and selects the first one, and
 * Combo2_Click rebuilds the line controls for the chosen destination. Edits go back through
 * SetVolume, Timer1_Timer reads the volumes again each period, and errors from the component are
 * kept as text lines.
 */
#include "mixer_window_state.h"

#include "common/routine_error.h"

#include <QDir>

#include <cmath>

namespace zarvo {
namespace {

// The folder the messages name: the component's own in place of the Windows drive path.
QString folderText(const QString& text, const QString& folder)
{
    QString t = text;
    // Only this exact lower-case path is replaced, by the component's folder with native
    // separators.
    return t.replace(QStringLiteral("c:\\cvmixer"), QDir::toNativeSeparators(folder));
}

} // namespace

MixerWindowState::MixerWindowState(const ErrorLog& errorLog, cvmixer::CvMixer::Options mixerOptions,
                                   QObject* parent)
    : QObject(parent), errorLog_(errorLog), mixerOptions_(std::move(mixerOptions))
{
    timer_.setInterval(kRefreshMs);
    connect(&timer_, &QTimer::timeout, this, &MixerWindowState::Timer1_Timer);
}

MixerWindowState::~MixerWindowState() = default;

void MixerWindowState::onReturnError(int code, const QString& description)
{
    // The stored line reads "description :  code".
    const QString line = description + QStringLiteral(" :  ") + QString::number(code);
    errorLines_.append(line);
    emit errorAdded(line);
}

void MixerWindowState::loadMixer()
{
    // A new component replaces any old one, which is destroyed along with its connections. The
    // signals are wired before Load, so errors raised while loading are recorded.
    mixer_ = std::make_unique<cvmixer::CvMixer>(mixerOptions_);
    connect(mixer_.get(), &cvmixer::CvMixer::ReturnError, this, &MixerWindowState::onReturnError);
    connect(mixer_.get(), &cvmixer::CvMixer::messageRequested, this, &MixerWindowState::messageRequested);
    connect(mixer_.get(), &cvmixer::CvMixer::aboutRequested, this, &MixerWindowState::messageRequested);
    mixer_->Load();
}

void MixerWindowState::Form_Load()
{
    trapErrors(errorLog_, QStringLiteral("Sub Form_Load() Mixer"), [&] {
        activated_ = false;
        devices_.clear();
        manufacturers_.clear();
        destinations_.clear();
        listText_.clear();
        device_ = destination_ = -1;
        // Index 0 is reset here too, while buildLineControls clears only 1..kLines.
        for (int n = 0; n <= kLines; ++n) {
            sliders_[std::size_t(n)] = Slider{};
            boxes_[std::size_t(n)] = Box{};
        }
        loadMixer();
        // The timer starts before the mixer check; without a mixer, Timer1_Timer stops it on its
        // first tick.
        timer_.start();
        if (mixer_->CheckMixers())
            fillDevices();
    });
    emit changed();
}

void MixerWindowState::fillDevices()
{
    const int count = mixer_->GetNumberOfMixers();
    for (int m = 0; m < count; ++m) {
        QString name, manufacturer;
        int handle = 0;
        mixer_->GetMixerDescription(m, name, handle, manufacturer);
        devices_.append(name);
        manufacturers_.append(manufacturer);
    }
    // The first device, and through it its first destination, is selected at once.
    if (!devices_.isEmpty())
        Mixer_change_device(0);
}

void MixerWindowState::Form_Activate()
{
    // Only the first activation after a Form_Load builds the controls, because Form_Load clears
    // activated_.
    if (activated_)
        return;
    activated_ = true;
    trapErrors(errorLog_, QStringLiteral("Sub Form_Activate() Mixer"), [&] {
        if (!mixer_)
            loadMixer();
        if (!mixer_->CheckMixers()) {
            listText_ = kNoMixer;
            manufacturers_.clear();
        } else {
            buildLineControls();
        }
    });
    emit changed();
}

void MixerWindowState::Mixer_change_device(int device)
{
    // The index is checked against the list that fillDevices built.
    if (!mixer_ || device < 0 || device >= devices_.size())
        return;
    trapErrors(errorLog_, QStringLiteral("Sub Combo1_Click()"), [&] {
        device_ = device;
        destinations_.clear();
        int count = 0;
        mixer_->GetNumberOfMixersDestination(device, count);
        for (int d = 0; d < count; ++d) {
            QString name;
            mixer_->GetMixerDestinationsInfo(device, d, name);
            destinations_.append(name);
        }
        // Destination 0 is selected even when the device reported no destinations.
        Combo2_Click(0);
    });
    emit changed();
}

void MixerWindowState::Combo2_Click(int destination)
{
    trapErrors(errorLog_, QStringLiteral("Sub Combo2_Click()"), [&] {
        destination_ = destination;
        buildLineControls();
    });
    emit changed();
}

int MixerWindowState::sliderPosition(const Slider& s, int left) const
{
    // The slider runs upside down: left = maximum gives position 0 (top), and lower volumes give
    // larger positions in kScale steps.
    return int(std::lround(double(s.maximum - left) / kScale));
}

void MixerWindowState::buildLineControls()
{
    for (int n = 1; n <= kLines; ++n) {
        sliders_[std::size_t(n)] = Slider{};
        boxes_[std::size_t(n)] = Box{};
    }
    if (!mixer_ || device_ < 0)
        return;
    QStringList names, shortNames, lineNames, lineShortNames;
    QList<int> ids, lineIds, maxima, minima, types, items;
    if (!mixer_->GetLineControlInfo(device_, destination_, names, shortNames, ids, lineIds, maxima, minima, types,
                                    items, lineNames, lineShortNames))
        return;
    // The component answers a destination without controls with one empty element.
    const bool none = ids.size() == 1 && ids.at(0) == 0 && names.at(0).isEmpty() && lineNames.at(0).isEmpty()
        && maxima.at(0) == 0;
    if (none)
        return;

    // The first pass turns controls with a maximum above 1 into sliders, and the second turns the
    // rest into boxes. Each pass numbers its controls from 1 and stops at kLines.
    int next = 1;
    for (int j = 0; j < ids.size() && next <= kLines; ++j) {
        if (maxima.at(j) <= 1)
            continue;
        const int k = items.at(j);
        // A control with items = 0 still takes one slider, with item 0, and a control with several
        // items takes one slider per item.
        for (int i = 0; i < qMax(1, k) && next <= kLines; ++i) {
            Slider& s = sliders_[std::size_t(next)];
            s.present = true;
            s.controlId = ids.at(j);
            s.maximum = maxima.at(j);
            s.minimum = minima.at(j);
            s.lineId = lineIds.at(j);
            s.items = k;
            s.item = k ? i : 0;
            s.rangeMin = minima.at(j) / kScale;
            s.rangeMax = maxima.at(j) / kScale;
            s.label = QStringLiteral("Line No ") + QString::number(next);
            // Peak meters get a slider, but it is disabled.
            s.enabled = mixer_->GetControlTypeName(types.at(j)) != QLatin1String("PEAK METER");
            int left = 0, right = 0;
            if (mixer_->GetVolume(device_, s.controlId, s.items, s.item, left, right))
                s.value = sliderPosition(s, left);
            ++next;
        }
    }

    next = 1;
    for (int j = 0; j < ids.size() && next <= kLines; ++j) {
        if (maxima.at(j) > 1)
            continue;
        const int k = items.at(j);
        for (int i = 0; i < qMax(1, k) && next <= kLines; ++i) {
            Box& b = boxes_[std::size_t(next)];
            b.present = true;
            b.controlId = ids.at(j);
            b.lineId = lineIds.at(j);
            b.items = k;
            b.item = k ? i : 0;
            b.caption = useLineName_ ? lineNames.at(j) : names.at(j);
            int left = 0, right = 0;
            // A box is ticked only when the read succeeds and the left value is positive.
            b.checked = mixer_->GetVolume(device_, b.controlId, b.items, b.item, left, right) && left > 0;
            ++next;
        }
    }
    placeBoxes();
}

void MixerWindowState::placeBoxes()
{
    // usedColumns ends as the highest numbered slider present.
    int usedColumns = 0;
    for (int n = 1; n <= kLines; ++n)
        if (slider(n).present)
            usedColumns = n;
    std::array<int, kLines + 1> stacked{};
    for (int n = 1; n <= kLines; ++n) {
        Box& b = boxes_[std::size_t(n)];
        if (!b.present)
            continue;
        int owner = 0;
        for (int s = 1; s <= kLines && !owner; ++s)
            if (slider(s).present && slider(s).lineId == b.lineId)
                owner = s;
        if (owner) {
            b.column = owner;
            // Boxes on a slider's line stack under that slider, kStackTwips apart, in the order
            // they are numbered.
            b.offsetTwips = kStackTwips * stacked[std::size_t(owner)]++;
        } else {
            // A box whose line has no slider takes the next column after the last one in use.
            b.column = ++usedColumns;
            b.offsetTwips = kLoneBoxTwips;
        }
    }
}

void MixerWindowState::Mixer_change_slider(int line, int value)
{
    if (!mixer_ || !sliderExists(line))
        return;
    trapErrors(errorLog_, QStringLiteral("Sub Slider1_Scroll()"), [&] {
        const Slider& s = slider(line);
        // A position past the slider's ends would otherwise wrap round to full volume.
        const int left = qBound(s.minimum, s.maximum - value, s.maximum);
        const int right = left > 0 ? left - 1 : left;
        mixer_->SetVolume(device_, s.controlId, left, right, s.items, s.item);
    });
}

void MixerWindowState::Slider1_Scroll(int line, int sliderValue)
{
    if (!sliderExists(line))
        return;
    // The position is stored without emitting changed.
    sliders_[std::size_t(line)].value = sliderValue;
    // The slider position is scaled by kScale into mixer units.
    Mixer_change_slider(line, kScale * sliderValue);
}

void MixerWindowState::Mixer_set_mute(int line, int value)
{
    if (!mixer_ || !boxExists(line))
        return;
    trapErrors(errorLog_, QStringLiteral("Sub Check1_MouseUp()"), [&] {
        Box& b = boxes_[std::size_t(line)];
        b.checked = value != 0;
        mixer_->SetVolume(device_, b.controlId, value, value, b.items, b.item);
    });
    emit changed();
}

bool MixerWindowState::selectDeviceForLine(int device, int line)
{
    // Lines are numbered from 1 to kLines.
    if (device < 0 || device >= devices_.size() || line <= 0 || line > kLines)
        return false;
    // Changing the device rebuilds its destinations and selects destination 0, so the line refers
    // to the new device's first destination.
    if (device != device_)
        Mixer_change_device(device);
    return true;
}

bool MixerWindowState::setLineVolume(int device, int line, int percent)
{
    if (!selectDeviceForLine(device, line) || !sliderExists(line))
        return false;
    // 100 % gives position 0 and full volume, and 0 % gives position 100. A percent outside 0..100
    // is stored as it is, but the written volume is clamped.
    sliders_[std::size_t(line)].value = 100 - percent;
    Mixer_change_slider(line, kScale * (100 - percent));
    emit changed();
    return true;
}

bool MixerWindowState::setLineMute(int device, int line, bool on)
{
    if (!selectDeviceForLine(device, line) || !boxExists(line))
        return false;
    Mixer_set_mute(line, on ? 1 : 0);
    return true;
}

void MixerWindowState::setUseLineName(bool use)
{
    useLineName_ = use;
    // Both name switches rebuild the whole window so the captions of the boxes change.
    Command2_Click();
}

void MixerWindowState::setUseControlName(bool use)
{
    useLineName_ = !use;
    Command2_Click();
}

void MixerWindowState::Command2_Click()
{
    trapErrors(errorLog_, QStringLiteral("Sub Command2_Click()"), [&] {
        // The selection is saved before the lists are cleared, so it can be chosen again after
        // refilling.
        const int device = device_;
        const int destination = destination_;
        devices_.clear();
        manufacturers_.clear();
        destinations_.clear();
        if (!mixer_ || !mixer_->CheckMixers())
            return;
        fillDevices();
        // Index 0 is already selected by fillDevices, so only a later device or destination is
        // chosen again.
        if (device > 0 && device < devices_.size())
            Mixer_change_device(device);
        if (destination > 0 && destination < destinations_.size())
            Combo2_Click(destination);
    });
    emit changed();
}

QString MixerWindowState::Command1_Click()
{
    if (!mixer_)
        return {};
    // The folder is read before saving, so both messages name it.
    const QString folder = mixer_->simulationFolder();
    if (mixer_->SaveSoundCardInformationToFile())
        return folderText(QStringLiteral("Check the folder 'c:\\cvmixer' for the soundcard simulation files \n"
                                         "The soundcard simulation files has the extension .cvm\n"
                                         "In case of problems , send the simulation files to the developer at : \n"
                                         "the station's technical support"),
                          folder);
    return folderText(QStringLiteral("Error creating the simulation files in the folder 'c:\\cvmixer' , "
                                     "plese contact the developer "),
                      folder);
}

void MixerWindowState::Command3_Click()
{
    if (mixer_)
        mixer_->EnableSoundCardsSimulationFunctions(true);
    // The window is unloaded: the component takes the change at its next load.
    emit hideRequested();
    // Reloading creates a new component, which picks up the simulation switch.
    Form_Load();
}

void MixerWindowState::Command4_Click()
{
    if (mixer_)
        mixer_->EnableSoundCardsSimulationFunctions(false);
    emit hideRequested();
    Form_Load();
}

void MixerWindowState::showMultimediaSettings()
{
    if (mixer_)
        mixer_->ShowMultimediaSettings(QStringLiteral("Audio"));
}

void MixerWindowState::Timer1_Timer()
{
    if (!mixer_)
        return;
    trapErrors(errorLog_, QStringLiteral("Sub Timer1_Timer() Mixer"), [&] {
        if (!mixer_->CheckMixers()) {
            listText_ = kNoMixer;
            // Once stopped here, the timer runs again only after a Form_Load.
            timer_.stop();
            return;
        }
        for (int n = 1; n <= kLines; ++n) {
            Slider& s = sliders_[std::size_t(n)];
            int left = 0, right = 0;
            if (s.present && mixer_->GetVolume(device_, s.controlId, s.items, s.item, left, right)) {
                const int position = sliderPosition(s, left);
                if (position != s.value)
                    s.value = position;
            }
            Box& b = boxes_[std::size_t(n)];
            if (b.present && mixer_->GetVolume(device_, b.controlId, b.items, b.item, left, right))
                b.checked = left > 0;
        }
    });
    // changed fires on every tick while a component exists, whether or not any value moved.
    emit changed();
}

} // namespace zarvo
