/*
 * Implements the CvMixer control. Load either opens the sound system's mixers through a MixerApi
 * and builds one flat control table for all of them, or, when a marker file exists in the data
 * folder, reads recorded simulation files instead. The query methods read mixers_ and controls_,
 * which Load fills; GetVolume and SetVolume go either to an in-memory store shared across
 * instances or to the live API. Most failures are emitted at once through raise, but some API
 * refusals only set pendingError_, which the timer emits on its next tick.
 */
#include "cv_mixer.h"

#include "alsa_mixer_api.h"
#include "control_table.h"
#include "control_types.h"
#include "error_texts.h"
#include "manufacturers.h"
#include "no_mixer_api.h"
#include "simulation_file.h"
#include "sound_settings.h"
#include "wave_formats.h"

#include "common/windows1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <map>
#include <tuple>

namespace cvmixer {
namespace {

// Codes sent with ReturnError, each paired with the message errorText gives for it.
enum Error {
    InvalidMixerNumber = 1,
    NoMixer = 3,
    NoSimulationFile = 4,
    InvalidSimulationFolder = 5,
    SimulationRunning = 6,
    SetVolumeFailed = 7,
    GetVolumeFailed = 8,
    OpeningMixers = 9,
    InitializingDestinations = 10,
    GetVolumeRefused = 13,
    CannotBeSet = 14,
    InvalidControlPassed = 15,
    NoInstalledMixer = 16,
    CannotCreateSimulationFolder = 21,
    SimulationOnWhileWriting = 22,
    SettingsReadOnly = 23,
};

// Simulated values live only in memory, for every control instance of the process,
// until the next load in simulation mode reads the recorded ones again.
constexpr int kSimulatedMixers = 10;
// At most this many files are read; files past that count in name order are ignored.
constexpr int kMaximumSimulationFiles = 101;

// Value store for one simulated mixer; holds() limits items and control identifiers to the ranges
// seen in the recorded controls.
struct SimulatedValues
{
    int largestItem = 0;
    int smallestId = 0;
    // With no recorded controls, smallestId 0 and largestId -1 leave no identifier in range, so
    // every get and set on that mixer fails.
    int largestId = -1;
    // (item, channel, control identifier) -> value; absent means 0.
    std::map<std::tuple<int, int, int>, int> values;

    // Ranges, not membership: with identifiers 2 to 8 recorded, identifier 5 passes even when no
    // control has it.
    bool holds(int item, int controlId) const
    {
        return item >= 0 && item <= largestItem && controlId >= smallestId && controlId <= largestId;
    }
};

// Function-local static, so one store exists per process; loadSimulation clears and refills it.
QList<SimulatedValues>& simulatedValues()
{
    static QList<SimulatedValues> values;
    return values;
}

// Ensures a trailing '/', so callers can append a file name directly.
QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The marker file's folder: the whole file, trimmed, with a final separator.
QString readMarker(const QString& path)
{
    QFile file(path);
    // A missing or unreadable marker gives an empty string rather than a folder.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return withSlash(zarvo::decodeWindows1252(file.readAll()).trimmed());
}

} // namespace

CvMixer::CvMixer(Options options, QObject* parent) : QObject(parent), options_(std::move(options))
{
    // Each default below is filled only when the option was left empty, so callers and tests can
    // inject their own.
    if (!options_.makeApi)
        options_.makeApi = []() -> std::unique_ptr<MixerApi> {
            // As the audio layer's null backend: headless runs and tests touch no card.
            if (qgetenv("CVMIXER_SYSTEM") == "none")
                return std::make_unique<NoMixerApi>();
            return std::make_unique<AlsaMixerApi>();
        };
    if (options_.dataFolder.isEmpty())
        options_.dataFolder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/cvmixer");
    // Applied after the default so markerFile can append the file name without a separator check.
    options_.dataFolder = withSlash(options_.dataFolder);
    if (options_.settingsFile.isEmpty())
        options_.settingsFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/cvmixer.conf");
    if (!options_.startProgram)
        options_.startProgram = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    // The timer runs for the object's whole life; each tick emits at most one deferred error.
    timer_.setInterval(kTimerIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &CvMixer::Timer1_Timer);
    timer_.start();
}

CvMixer::~CvMixer()
{
    unload();
}

// Closes every mixer by index while api_ still exists, then drops the API and empties both tables
// so the next Load starts from nothing.
void CvMixer::unload()
{
    if (api_)
        for (int m = 0; m < mixers_.size(); ++m)
            api_->close(m);
    api_.reset();
    mixers_.clear();
    controls_.clear();
}

QString CvMixer::markerFile() const
{
    return options_.dataFolder + kMarkerFileName;
}

QString CvMixer::simulationFolder() const
{
    const QString named = readMarker(markerFile());
    // A marker holding only blanks trims to "", which withSlash turns into "/"; both that and an
    // absent marker fall back to the data folder.
    return named.isEmpty() || named == QLatin1String("/") ? options_.dataFolder : named;
}

void CvMixer::raise(int code)
{
    emit ReturnError(code, errorText(code));
}

// Only the latest deferred code survives: a second refusal before the tick overwrites the first.
void CvMixer::Timer1_Timer()
{
    if (pendingError_ == 0)
        return;
    const int code = pendingError_;
    pendingError_ = 0;
    raise(code);
}

// Each call discards the previous state. The presence of the marker file alone selects simulation
// mode.
void CvMixer::Load()
{
    unload();
    simulation_ = QFile::exists(markerFile());
    if (simulation_) {
        loadSimulation();
        return;
    }
    // A new API object for every load, since unload released the previous one.
    api_ = options_.makeApi();
    const int count = api_->mixerCount();
    for (int m = 0; m < count; ++m) {
        Mixer mixer;
        api_->caps(m, mixer.caps);
        mixers_.append(mixer);
    }
    if (mixers_.isEmpty()) {
        raise(NoMixer);
        return;
    }
    for (int m = 0; m < mixers_.size(); ++m) {
        // The first mixer that fails to open ends Load: later mixers stay unopened, no
        // destinations are read and no control table is built, though mixers_ keeps its entries.
        if (api_->open(m, mixers_[m].handle) != NoError) {
            raise(OpeningMixers);
            return;
        }
    }
    bool destinationsRead = true;
    for (int m = 0; m < mixers_.size(); ++m) {
        for (int d = 0; d < mixers_[m].caps.destinations; ++d) {
            MixerLine line;
            // A failed destination ends only that mixer's loop; other mixers still read theirs,
            // and one error covers them all.
            if (api_->destinationLine(m, d, line) != NoError) {
                destinationsRead = false;
                break;
            }
            mixers_[m].destinations.append(line);
        }
    }
    if (!destinationsRead)
        raise(InitializingDestinations);
    // Runs even after a destination failure, using whatever destinations were read. Every mixer's
    // records are appended to the same list, told apart by their mixer field.
    for (int m = 0; m < mixers_.size(); ++m)
        controls_ += buildControlTable(*api_, m, mixers_[m].destinations);
}

// Each file, taken in name order, becomes mixer number m, with its caps, destinations and controls
// as recorded.
void CvMixer::loadSimulation()
{
    QList<SimulatedValues>& shared = simulatedValues();
    // Clearing here drops any values set during an earlier simulation.
    shared.clear();
    // Uses the marker's text as written, without simulationFolder's fallback; an empty marker
    // gives QDir(""), which is the current directory.
    const QDir folder(readMarker(markerFile()));
    QStringList files = folder.entryList({QStringLiteral("*") + SimulationFile::kExtension},
                                         QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (files.isEmpty()) {
        raise(NoSimulationFile);
        return;
    }
    files = files.mid(0, kMaximumSimulationFiles);
    for (int m = 0; m < files.size(); ++m) {
        // A file that fails to load is read as an empty profile, so it still takes its number and
        // later files keep theirs.
        const auto file = ProfileFile::load(folder.filePath(files.at(m)));
        const RecordedMixer recorded = SimulationFile::read(file.value_or(ProfileFile{}), m);
        Mixer mixer;
        mixer.caps = recorded.caps;
        mixer.destinations = recorded.destinations;
        mixers_.append(mixer);
        controls_ += recorded.controls;
        // Mixers past the first kSimulatedMixers list their controls but get no value store, so
        // simulatedGet and simulatedSet reject them.
        if (m >= kSimulatedMixers)
            continue;
        SimulatedValues values;
        bool first = true;
        // Example: identifiers 5, 2 and 8 with item counts 0 and 3 give identifiers 2 to 8 and
        // items 0 to 3.
        for (const ControlRecord& c : recorded.controls) {
            values.largestItem = qMax(values.largestItem, c.multipleItems);
            values.smallestId = first ? c.controlId : qMin(values.smallestId, c.controlId);
            values.largestId = first ? c.controlId : qMax(values.largestId, c.controlId);
            first = false;
        }
        // recorded.values runs in step with recorded.controls. Only item 0 is seeded; a control
        // without a pair, and any other item, reads as 0.
        for (int i = 0; i < recorded.controls.size(); ++i) {
            const auto& pair = recorded.values.at(i);
            if (!pair)
                continue;
            const int id = recorded.controls.at(i).controlId;
            values.values[{0, 0, id}] = pair->first;
            values.values[{0, 1, id}] = pair->second;
        }
        shared.append(values);
    }
}

int CvMixer::GetNumberOfMixers()
{
    // The count of recorded mixers is still returned after the error is raised.
    if (simulation_)
        raise(SimulationRunning);
    return mixers_.size();
}

bool CvMixer::validMixer(int mixer) const
{
    return mixer >= 0 && mixer < mixers_.size();
}

bool CvMixer::GetMixerDescription(int MixerNumber, QString& Mixername, int& Mixerhandle, QString& MixerManufacturer)
{
    if (!validMixer(MixerNumber)) {
        raise(InvalidMixerNumber);
        return false;
    }
    const Mixer& mixer = mixers_.at(MixerNumber);
    Mixername = mixer.caps.name.trimmed();
    Mixerhandle = mixer.handle;
    MixerManufacturer = manufacturerName(mixer.caps.manufacturerId);
    return true;
}

bool CvMixer::GetMixerDestinationsInfo(int MixerNumber, int MixerDestinationNumber, QString& MixerDestinationString)
{
    if (!validMixer(MixerNumber)) {
        raise(InvalidMixerNumber);
        return false;
    }
    const auto& destinations = mixers_.at(MixerNumber).destinations;
    // A destination out of range returns false without raising, unlike a bad mixer number.
    if (MixerDestinationNumber < 0 || MixerDestinationNumber >= destinations.size())
        return false;
    MixerDestinationString = destinations.at(MixerDestinationNumber).name.trimmed();
    return true;
}

bool CvMixer::GetNumberOfMixersDestination(int MixerNumber, int& DestinationNumber)
{
    if (!validMixer(MixerNumber)) {
        raise(InvalidMixerNumber);
        return false;
    }
    DestinationNumber = mixers_.at(MixerNumber).destinations.size();
    return true;
}

bool CvMixer::GetLineControlInfo(int MixerNumber, int DestinationNumber, QStringList& ControlLongName,
                                 QStringList& ControlShortName, QList<int>& ControlID, QList<int>& ControlLineID,
                                 QList<int>& ControlMaxValue, QList<int>& ControlMinValue, QList<int>& ControlType,
                                 QList<int>& MultipleItens, QStringList& LineControlLongName,
                                 QStringList& LineControlShortName)
{
    if (!validMixer(MixerNumber)) {
        raise(InvalidMixerNumber);
        return false;
    }
    // The lists are cleared first so they hold only this call's rows, in table order and
    // index-aligned with one another.
    for (QStringList* list : {&ControlLongName, &ControlShortName, &LineControlLongName, &LineControlShortName})
        list->clear();
    for (QList<int>* list : {&ControlID, &ControlLineID, &ControlMaxValue, &ControlMinValue, &ControlType,
                             &MultipleItens})
        list->clear();
    // A destination number that matches no record gives only the single empty row added below.
    for (const ControlRecord& r : controls_) {
        if (r.mixer != MixerNumber || r.destination != DestinationNumber)
            continue;
        ControlLongName.append(r.controlName.trimmed());
        ControlShortName.append(r.controlShortName.trimmed());
        ControlID.append(r.controlId);
        ControlLineID.append(r.lineId);
        ControlMaxValue.append(r.maximum);
        ControlMinValue.append(r.minimum);
        ControlType.append(int(r.controlType));
        MultipleItens.append(r.multipleItems);
        LineControlLongName.append(r.lineName.trimmed());
        LineControlShortName.append(r.lineShortName.trimmed());
    }
    if (ControlID.isEmpty()) {
        // The arrays always hold at least one (empty) element.
        for (QStringList* list : {&ControlLongName, &ControlShortName, &LineControlLongName, &LineControlShortName})
            list->append(QString());
        for (QList<int>* list : {&ControlID, &ControlLineID, &ControlMaxValue, &ControlMinValue, &ControlType,
                                 &MultipleItens})
            list->append(0);
    }
    return true;
}

const ControlRecord* CvMixer::findControl(int mixer, int controlId) const
{
    // Returns the first record matching both mixer and identifier.
    for (const ControlRecord& r : controls_)
        if (r.mixer == mixer && r.controlId == controlId)
            return &r;
    return nullptr;
}

bool CvMixer::GetVolume(int MixerID, int ControlID, int MultiplesItens, int Item, int& LeftValue, int& RightValue)
{
    // In simulation MultiplesItens is not used; holds() checks the item against the recorded
    // ranges instead.
    const bool ok = simulation_ ? simulatedGet(MixerID, ControlID, Item, LeftValue, RightValue)
                                : realGet(MixerID, ControlID, MultiplesItens, Item, LeftValue, RightValue);
    if (!ok)
        raise(GetVolumeFailed);
    return ok;
}

bool CvMixer::SetVolume(int MixerID, int ControlID, int LeftVolume, int RightVolume, int MultiplesItens, int Item)
{
    const bool ok = simulation_ ? simulatedSet(MixerID, ControlID, Item, LeftVolume, RightVolume)
                                : realSet(MixerID, ControlID, LeftVolume, RightVolume, MultiplesItens, Item);
    if (!ok)
        raise(SetVolumeFailed);
    return ok;
}

bool CvMixer::simulatedGet(int mixer, int controlId, int item, int& left, int& right) const
{
    const QList<SimulatedValues>& shared = simulatedValues();
    if (mixer < 0 || mixer >= shared.size() || !shared.at(mixer).holds(item, controlId))
        return false;
    const auto& values = shared.at(mixer).values;
    // A slot that was never written reads as 0, so a valid but unset item gives left = right = 0.
    const auto at = [&](int channel) {
        const auto it = values.find({item, channel, controlId});
        return it == values.end() ? 0 : it->second;
    };
    left = at(0);
    right = at(1);
    return true;
}

bool CvMixer::simulatedSet(int mixer, int controlId, int item, int left, int right)
{
    QList<SimulatedValues>& shared = simulatedValues();
    if (mixer < 0 || mixer >= shared.size() || !shared.at(mixer).holds(item, controlId))
        return false;
    // Both channels are written even for a mono control, and the slots are created on first use;
    // they last only until the next simulated Load.
    shared[mixer].values[{item, 0, controlId}] = left;
    shared[mixer].values[{item, 1, controlId}] = right;
    return true;
}

bool CvMixer::realGet(int mixer, int controlId, int items, int item, int& left, int& right)
{
    if (!api_ || !validMixer(mixer))
        return false;
    QList<std::uint32_t> values;
    // Plain control: two channels are tried first, then one, whose value is copied to both sides.
    // items 0 with a nonzero item falls to the list path and fails its range check.
    if (items == 0 && item == 0) {
        if (api_->controlValues(mixer, controlId, 2, 0, values) == NoError && values.size() >= 2) {
            left = int(values.at(0));
            right = int(values.at(1));
            return true;
        }
        if (api_->controlValues(mixer, controlId, 1, 0, values) == NoError && !values.isEmpty()) {
            left = right = int(values.at(0));
            return true;
        }
        // Deferred to the timer; GetVolume still raises GetVolumeFailed at once, so the caller
        // receives both codes.
        pendingError_ = GetVolumeRefused;
        return false;
    }
    // A list is read whole on one channel, and the chosen item is returned on both sides: with
    // items 4 and item 2 the result is values[2].
    if (item < 0 || item >= items || api_->controlValues(mixer, controlId, 1, items, values) != NoError
        || values.size() <= item)
        return false;
    left = right = int(values.at(item));
    return true;
}

bool CvMixer::realSet(int mixer, int controlId, int left, int right, int items, int item)
{
    if (!api_ || !validMixer(mixer))
        return false;
    if (items == 0 && item == 0) {
        if (api_->setControlValues(mixer, controlId, 2, 0, {std::uint32_t(left), std::uint32_t(right)}) == NoError)
            return true;
        // One-channel retry that writes only the left value; the right value is dropped.
        const MixerResult one = api_->setControlValues(mixer, controlId, 1, 0, {std::uint32_t(left)});
        if (one == NoError)
            return true;
        // Other failure codes leave pendingError_ as it was.
        if (one == NotSupported)
            pendingError_ = CannotBeSet;
        else if (one == InvalidControl)
            pendingError_ = InvalidControlPassed;
        return false;
    }
    QList<std::uint32_t> values;
    // The whole list is read first so that the items not being changed are written back unchanged.
    if (item < 0 || item >= items || api_->controlValues(mixer, controlId, 1, items, values) != NoError
        || values.size() < items)
        return false;
    const ControlRecord* record = findControl(mixer, controlId);
    // A single-select list: the new item replaces the selected one; clearing it
    // leaves the list as it is, since one item must stay selected.
    if (record && isSingleSelectList(record->controlType)) {
        values.fill(0);
        if (right == 0)
            return true;
    }
    // Only right is written. For a multiple-select list {1, 0, 0} with item 2 and right 1, the
    // result is {1, 0, 1}; a single-select list gives {0, 0, 1}.
    values[item] = std::uint32_t(right);
    return api_->setControlValues(mixer, controlId, 1, items, values) == NoError;
}

// Reuses the loaded API when there is one; otherwise a new API is created into the caller's own,
// so the returned reference is valid only while that pointer lives.
MixerApi& CvMixer::systemApi(std::unique_ptr<MixerApi>& own)
{
    if (api_)
        return *api_;
    own = options_.makeApi();
    return *own;
}

void CvMixer::About()
{
    emit aboutRequested(ControlName() + QStringLiteral(
        "\nThe sound cards' mixers: destinations, lines and controls, "
        "with recorded sound cards for machines without one."));
}

QString CvMixer::ControlName() const
{
    return QStringLiteral("CvMixer");
}

QString CvMixer::PlaybackDevice()
{
    std::unique_ptr<MixerApi> own;
    const QString device = systemApi(own).preferredDevice(false).trimmed();
    // A system that names no device, or only blanks, yields kNoPreferredDevice.
    return device.isEmpty() ? kNoPreferredDevice : device;
}

QString CvMixer::RecordingDevice()
{
    std::unique_ptr<MixerApi> own;
    const QString device = systemApi(own).preferredDevice(true).trimmed();
    return device.isEmpty() ? kNoPreferredDevice : device;
}

void CvMixer::setPlaybackDevice(const QString&)
{
    // Devices cannot be chosen here; both setters only raise SettingsReadOnly.
    raise(SettingsReadOnly);
}

void CvMixer::setRecordingDevice(const QString&)
{
    raise(SettingsReadOnly);
}

bool CvMixer::UseOnlyPreferredDevice() const
{
    const QSettings settings(options_.settingsFile, QSettings::IniFormat);
    // Read from the INI file on every call; a missing key counts as 0, which means false.
    return settings.value(QStringLiteral("Sound Mapper/PreferredOnly"), 0).toInt() != 0;
}

void CvMixer::setUseOnlyPreferredDevice(bool only)
{
    QSettings settings(options_.settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Sound Mapper/PreferredOnly"), only ? 1 : 0);
}

bool CvMixer::EnableSoundCardsSimulationFunctions(bool EnableSimulation)
{
    const QString folder = options_.dataFolder;
    QDir().mkpath(folder);
    // Any existing marker is removed first, so passing false switches simulation off; the change
    // takes effect at the next Load, which checks for the marker.
    QFile::remove(markerFile());
    if (!EnableSimulation)
        return false;
    if (!QDir(folder).exists()) {
        raise(InvalidSimulationFolder);
        return false;
    }
    QFile marker(markerFile());
    // The marker holds the data folder encoded as Windows-1252, which readMarker decodes. A failed
    // write raises nothing.
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(zarvo::encodeWindows1252(folder));
    return false;
}

// Writes one simulation file per live mixer, taking each control's values from fresh GetVolume
// calls, which also raise GetVolumeFailed for any control that refuses.
bool CvMixer::SaveSoundCardInformationToFile()
{
    const QString folder = simulationFolder();
    // The folder is created before the simulation check, so a refused save still leaves it on
    // disk.
    if (!QDir().mkpath(folder)) {
        raise(CannotCreateSimulationFolder);
        return false;
    }
    if (simulation_) {
        emit messageRequested(kDisableSimulationMessage);
        raise(SimulationOnWhileWriting);
        return false;
    }
    if (mixers_.isEmpty()) {
        raise(NoInstalledMixer);
        return false;
    }
    const QString system = GetWindowsVersion();
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    bool written = true;
    for (int m = 0; m < mixers_.size(); ++m) {
        RecordedMixer recorded;
        recorded.caps = mixers_.at(m).caps;
        recorded.destinations = mixers_.at(m).destinations;
        recorded.handle = mixers_.at(m).handle;
        // By number: two cards of one model share a name but not their controls.
        for (const ControlRecord& r : controls_) {
            if (r.mixer != m)
                continue;
            recorded.controls.append(r);
            int left = 0;
            int right = 0;
            // Multi-item controls are stored without values; a plain control whose read fails is
            // stored as 0, 0.
            if (r.multipleItems == 0 && GetVolume(m, r.controlId, 0, 0, left, right))
                recorded.values.append(std::pair{left, right});
            else
                recorded.values.append(r.multipleItems == 0 ? std::optional(std::pair{0, 0}) : std::nullopt);
        }
        const ProfileFile file = SimulationFile::write(recorded, system, date);
        // Saving continues after a failure, and the result is false if any file failed; names come
        // from the card name and the system text.
        written = file.save(folder + SimulationFile::fileName(recorded.caps.name, system)) && written;
    }
    return written;
}

bool CvMixer::deviceList(bool capture, QStringList& names, QList<int>& ids, QStringList& formats,
                         QStringList& manufacturers)
{
    // The lists are cleared first, so a failed query leaves them empty.
    names.clear();
    ids.clear();
    formats.clear();
    manufacturers.clear();
    std::unique_ptr<MixerApi> own;
    QList<MixerApi::WaveDevice> devices;
    if (!systemApi(own).waveDevices(capture, devices))
        return false;
    for (int i = 0; i < devices.size(); ++i) {
        names.append(devices.at(i).name);
        // Identifiers are list positions 0, 1, 2, and so on, not identifiers from the system.
        ids.append(i);
        formats.append(waveFormatsText(devices.at(i).formats));
        manufacturers.append(manufacturerName(devices.at(i).manufacturerId));
    }
    return true;
}

bool CvMixer::GetMixerDevices(QStringList& DeviceName, QList<int>& DeviceIDNumber, QStringList& SupportedFormats,
                              QStringList& Manufacturer)
{
    return deviceList(false, DeviceName, DeviceIDNumber, SupportedFormats, Manufacturer);
}

bool CvMixer::GetRecordingDevices(QStringList& DeviceName, QList<int>& DeviceIDNumber,
                                  QStringList& SupportedFormats, QStringList& Manufacturer)
{
    return deviceList(true, DeviceName, DeviceIDNumber, SupportedFormats, Manufacturer);
}

bool CvMixer::CheckMixers() const
{
    // True after any Load that listed mixers, live or recorded, even if opening them failed.
    return !mixers_.isEmpty();
}

QString CvMixer::GetControlTypeName(int ControlType) const
{
    return controlTypeName(std::uint32_t(ControlType));
}

int CvMixer::DebugMixerControlsArray() const
{
    // The index of the last control row, so -1 when the table is empty.
    return controls_.size() - 1;
}

QString CvMixer::GetWindowsVersion() const
{
    // None of the Windows platforms the names stand for.
    return QStringLiteral("Unknown OS");
}

void CvMixer::ShowMultimediaSettings(const QString& Selection)
{
    const MultimediaPage page = multimediaPage(Selection);
    // A selection that multimediaPage does not recognise is ignored without an error.
    if (page == MultimediaPage::None)
        return;
    // Started as program and arguments, without a shell.
    if (const auto command = multimediaSettingsCommand(page, options_.findProgram)) {
        options_.startProgram(command->program, command->arguments);
        return;
    }
    // A page this desktop has no program for says so instead of doing nothing.
    emit ReturnError(kNoSettingsProgram,
                     QStringLiteral("There is no %1 settings program on this desktop").arg(Selection));
}

} // namespace cvmixer
