/*
 * Presents the ALSA simple mixer as numbered mixers, each with destination lines, source lines and
 * controls. The constructor lists the default plugin device, when it is not hardware, and each
 * card, then keeps those whose simple mixer loads. Each Card builds at most one destination per
 * side, playback first, whose sources are the active elements. It records each element's volume,
 * switch and enumerated-item controls in a hash keyed by identifier. Value calls convert between
 * each element's raw range and a 0..65535 scale. waveDevices and preferredDevice enumerate PCM
 * devices separately from the loaded cards.
 */
#include "alsa_mixer_api.h"

#include "control_types.h"

#include <alsa/asoundlib.h>

#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace cvmixer {
namespace {

// The side number is also shifted into bits 16 and up of a line identifier, so playback lines fall
// below 0x10000 and capture lines start at 0x10000.
constexpr int kPlayback = 0;
constexpr int kCapture = 1;
// Volume controls report 0..kScaleMax whatever the element's raw range is; toScale and fromScale
// convert between the two.
constexpr long kScaleMax = 65535;

// Items is 4 because it is also the offset of the item control's identifier within an element's
// block of identifiers.
enum Kind { Volume = 0, Switch = 1, Items = 4 };

QString limited(const QString& text, int size)
{
    // Keeps at most size - 1 characters: limited(name, 16) keeps 15.
    return text.left(size - 1);
}

QString elementName(snd_mixer_elem_t* elem)
{
    const QString name = QString::fromUtf8(snd_mixer_selem_get_name(elem));
    const unsigned index = snd_mixer_selem_get_index(elem);
    // Elements that share a name are told apart by index. Index 0 shows the bare name, and index 2
    // of "Mic" shows "Mic 2".
    return index ? name + QLatin1Char(' ') + QString::number(index) : name;
}

bool isRightChannel(int channel)
{
    return channel == SND_MIXER_SCHN_FRONT_RIGHT || channel == SND_MIXER_SCHN_REAR_RIGHT
        || channel == SND_MIXER_SCHN_SIDE_RIGHT;
}

MixerResult resultOf(int alsaError)
{
    // ALSA reports failures as negative errno values, so the sign is flipped before matching.
    switch (-alsaError) {
    case 0:
        return NoError;
    case ENOENT:
    case ENODEV:
    case EBADFD:
        return InvalidControl;
    case EPERM:
    case EACCES:
    case ENOSYS:
    case EOPNOTSUPP:
        return NotSupported;
    default:
        return GeneralError;
    }
}

// One side of an element: the calls differ only in their playback or capture names.
struct Side
{
    int side;

    bool hasVolume(snd_mixer_elem_t* e) const
    {
        return side == kPlayback ? snd_mixer_selem_has_playback_volume(e) : snd_mixer_selem_has_capture_volume(e);
    }
    bool hasSwitch(snd_mixer_elem_t* e) const
    {
        return side == kPlayback ? snd_mixer_selem_has_playback_switch(e) : snd_mixer_selem_has_capture_switch(e);
    }
    bool hasItems(snd_mixer_elem_t* e) const
    {
        if (!snd_mixer_selem_is_enumerated(e))
            return false;
        // An enumerated element belongs to capture when ALSA marks it so and to playback
        // otherwise, so each list control appears on one side only.
        const bool capture = snd_mixer_selem_is_enum_capture(e);
        return side == kCapture ? capture : !capture;
    }
    bool hasChannel(snd_mixer_elem_t* e, int c) const
    {
        return side == kPlayback ? snd_mixer_selem_has_playback_channel(e, snd_mixer_selem_channel_id_t(c))
                                 : snd_mixer_selem_has_capture_channel(e, snd_mixer_selem_channel_id_t(c));
    }
    bool isMono(snd_mixer_elem_t* e) const
    {
        return side == kPlayback ? snd_mixer_selem_is_playback_mono(e) : snd_mixer_selem_is_capture_mono(e);
    }
    bool switchJoined(snd_mixer_elem_t* e) const
    {
        return side == kPlayback ? snd_mixer_selem_has_playback_switch_joined(e)
                                 : snd_mixer_selem_has_capture_switch_joined(e);
    }
    int range(snd_mixer_elem_t* e, long& min, long& max) const
    {
        return side == kPlayback ? snd_mixer_selem_get_playback_volume_range(e, &min, &max)
                                 : snd_mixer_selem_get_capture_volume_range(e, &min, &max);
    }
    int volume(snd_mixer_elem_t* e, int c, long& v) const
    {
        const auto id = snd_mixer_selem_channel_id_t(c);
        return side == kPlayback ? snd_mixer_selem_get_playback_volume(e, id, &v)
                                 : snd_mixer_selem_get_capture_volume(e, id, &v);
    }
    int setVolume(snd_mixer_elem_t* e, int c, long v) const
    {
        const auto id = snd_mixer_selem_channel_id_t(c);
        return side == kPlayback ? snd_mixer_selem_set_playback_volume(e, id, v)
                                 : snd_mixer_selem_set_capture_volume(e, id, v);
    }
    int switchOn(snd_mixer_elem_t* e, int c, int& on) const
    {
        const auto id = snd_mixer_selem_channel_id_t(c);
        return side == kPlayback ? snd_mixer_selem_get_playback_switch(e, id, &on)
                                 : snd_mixer_selem_get_capture_switch(e, id, &on);
    }
    int setSwitch(snd_mixer_elem_t* e, int c, int on) const
    {
        const auto id = snd_mixer_selem_channel_id_t(c);
        return side == kPlayback ? snd_mixer_selem_set_playback_switch(e, id, on)
                                 : snd_mixer_selem_set_capture_switch(e, id, on);
    }
    QList<int> channels(snd_mixer_elem_t* e) const
    {
        QList<int> list;
        // Every channel id from 0 to SND_MIXER_SCHN_LAST is tested; the list holds only the
        // channels present, in id order.
        for (int c = 0; c <= SND_MIXER_SCHN_LAST; ++c)
            if (hasChannel(e, c))
                list.append(c);
        return list;
    }
};

// The system's default control device when it is a sound server's plugin rather than a
// card (which the card list has anyway): its name, or empty.
QString defaultPluginName()
{
    snd_ctl_t* ctl = nullptr;
    if (snd_ctl_open(&ctl, "default", 0) < 0)
        return {};
    QString name;
    if (snd_ctl_type(ctl) != SND_CTL_TYPE_HW) {
        snd_ctl_card_info_t* info = nullptr;
        snd_ctl_card_info_alloca(&info);
        if (snd_ctl_card_info(ctl, info) >= 0)
            name = QString::fromUtf8(snd_ctl_card_info_get_name(info)).trimmed();
        // A plugin without a card name must still give a non-empty result, or callers would treat
        // it as absent, so it is called "Default".
        if (name.isEmpty())
            name = QStringLiteral("Default");
    }
    snd_ctl_close(ctl);
    return name;
}

struct Device
{
    QString alsaName;
    QString name;
};

QList<Device> mixerDevices()
{
    QList<Device> devices;
    // The plugin, when there is one, comes first, so it becomes mixer 0 ahead of the cards if its
    // mixer loads.
    const QString plugin = defaultPluginName();
    if (!plugin.isEmpty())
        devices.append({QStringLiteral("default"), plugin});
    int card = -1;
    // snd_card_next moves on from -1 and sets card to -1 after the last card, which ends the loop,
    // as does an error.
    while (snd_card_next(&card) >= 0 && card >= 0) {
        char* name = nullptr;
        QString text = QStringLiteral("Card %1").arg(card);
        if (snd_card_get_name(card, &name) >= 0 && name) {
            text = QString::fromUtf8(name).trimmed();
            // snd_card_get_name hands back a malloc'd string that the caller frees.
            free(name);
        }
        devices.append({QStringLiteral("hw:%1").arg(card), text});
    }
    return devices;
}

// Returns a bit set of supported formats: three rates times 8 or 16 bits times mono or stereo
// gives 12 bits, four per rate, with 11025 Hz in bits 0-3. Example: 44100 Hz stereo 16-bit is bit
// 11. When the device cannot be opened, the result is 0.
quint32 probeFormats(const QString& device, bool capture)
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.toUtf8().constData(), capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK,
                     SND_PCM_NONBLOCK) < 0)
        return 0;
    snd_pcm_hw_params_t* params = nullptr;
    snd_pcm_hw_params_alloca(&params);
    quint32 flags = 0;
    // params starts as the device's full configuration space. The test calls only ask whether a
    // value fits and do not narrow params, so each combination is tried on its own.
    if (snd_pcm_hw_params_any(pcm, params) >= 0) {
        const unsigned rates[] = {11025, 22050, 44100};
        int bit = 0;
        for (unsigned rate : rates)
            for (snd_pcm_format_t format : {SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE})
                for (unsigned channels : {1u, 2u}) {
                    // Flag order within a rate: mono 8, stereo 8, mono 16, stereo 16.
                    if (snd_pcm_hw_params_test_rate(pcm, params, rate, 0) == 0
                        && snd_pcm_hw_params_test_format(pcm, params, format) == 0
                        && snd_pcm_hw_params_test_channels(pcm, params, channels) == 0)
                        flags |= 1u << bit;
                    // The bit advances whether or not the combination passed, so each bit keeps a
                    // fixed meaning.
                    ++bit;
                }
    }
    snd_pcm_close(pcm);
    return flags;
}

// Installed as the library's error handler; it discards every message.
void silenceAlsaMessages(const char*, int, const char*, int, const char*, ...)
{
}

} // namespace

// One loaded sound device: its open simple mixer, its destinations and every control keyed by
// identifier. AlsaMixerApi's destructor closes the mixer handle.
struct AlsaMixerApi::Card
{
    struct Control
    {
        MixerControl data;
        snd_mixer_elem_t* elem = nullptr;
        // side and kind choose which ALSA calls readChannel and writeChannel make.
        int side = kPlayback;
        Kind kind = Volume;
        // The element's raw volume range, read once at load; only Volume controls fill it.
        long min = 0;
        long max = 0;
    };
    struct Line
    {
        MixerLine data;
        // Keys into Card::controls, in the order addControl added them.
        QList<int> controls;  // identifiers
    };
    struct Destination
    {
        Line line;
        QList<Line> sources;
    };

    QString alsaName;
    QString name;
    snd_mixer_t* mixer = nullptr;
    QList<Destination> destinations;
    QHash<int, Control> controls;

    const Line* line(int lineId) const
    {
        // Searches each destination line and then its sources. Identifiers are unique because each
        // one encodes its side and its element's position.
        for (const Destination& d : destinations) {
            if (d.line.data.lineId == lineId)
                return &d.line;
            for (const Line& s : d.sources)
                if (s.data.lineId == lineId)
                    return &s;
        }
        return nullptr;
    }

    bool load()
    {
        if (snd_mixer_open(&mixer, 0) < 0)
            return false;
        if (snd_mixer_attach(mixer, alsaName.toUtf8().constData()) < 0
            || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || snd_mixer_load(mixer) < 0) {
            // The mixer is reset to null so that the destructor does not close it a second time.
            snd_mixer_close(mixer);
            mixer = nullptr;
            return false;
        }
        // Elements are collected first so that each one's position is fixed; that position is part
        // of every line and control identifier.
        QList<snd_mixer_elem_t*> elements;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e))
            elements.append(e);
        // Playback is built first, so when both sides have lines playback is destination 0 and
        // capture is 1. A side with no lines adds nothing, and the next side takes its index.
        for (int side : {kPlayback, kCapture})
            addDestination(elements, side);
        return true;
    }

    void addDestination(const QList<snd_mixer_elem_t*>& elements, int side)
    {
        const Side s{side};
        QList<Line> lines;
        int own = -1;
        const char* ownName = side == kPlayback ? "Master" : "Capture";
        for (int e = 0; e < elements.size(); ++e) {
            snd_mixer_elem_t* elem = elements.at(e);
            // Inactive elements get no line but still occupy their position e, so the identifiers
            // of later elements do not move.
            if (!snd_mixer_selem_is_active(elem))
                continue;
            Line line;
            // Example: element 3 on the capture side has line id 0x10003.
            line.data.lineId = (side << 16) | e;
            // Every line of this pass gets the index the destination will have once it is
            // appended.
            line.data.destination = destinations.size();
            const QString name = elementName(elem);
            line.data.name = limited(name, 64);
            line.data.shortName = limited(name, 16);
            line.data.lineFlags = kLineActive | kLineSource;
            line.data.componentType = 0x1000;  // an undefined source
            line.data.targetName = limited(this->name, 32);
            line.data.targetType = side == kPlayback ? 1 : 2;
            // Each element owns identifiers e*8+1 and up. Playback volume and switch take +1 and
            // +2, capture volume and switch take +3 and +4, and the item list takes +5 on either
            // side. Example: element 2's capture volume is 19.
            const int base = e * 8 + (side == kPlayback ? 0 : 2) + 1;
            if (s.hasVolume(elem))
                addControl(line, elem, side, Volume, base);
            if (s.hasSwitch(elem))
                addControl(line, elem, side, Switch, base + 1);
            // The item list has the same id on both sides; hasItems puts an enumerated element on
            // only one side, so the id is inserted once.
            if (s.hasItems(elem))
                addControl(line, elem, side, Items, e * 8 + Items + 1);
            // An element with no control on this side gets no line.
            if (line.controls.isEmpty())
                continue;
            line.data.controls = line.controls.size();
            line.data.channels = s.hasVolume(elem) || s.hasSwitch(elem)
                ? (s.isMono(elem) ? 1 : int(s.channels(elem).size()))
                : 1;
            // The destination is the index-0 element named "Master" for playback or "Capture" for
            // capture. Without one, the first line found becomes the destination.
            if (own < 0 && snd_mixer_selem_get_index(elem) == 0
                && qstrcmp(snd_mixer_selem_get_name(elem), ownName) == 0)
                own = lines.size();
            lines.append(line);
        }
        if (lines.isEmpty())
            return;
        Destination d;
        // The chosen line leaves the source list and keeps its controls and identifier, but it is
        // renamed and loses the source flag.
        d.line = lines.takeAt(own < 0 ? 0 : own);
        d.line.data.name = side == kPlayback ? QStringLiteral("Playback") : QStringLiteral("Capture");
        d.line.data.shortName = d.line.data.name;
        d.line.data.lineFlags = kLineActive;
        d.line.data.componentType = side == kPlayback ? 4 : 7;  // speakers, wave in
        d.line.data.connections = lines.size();
        for (int i = 0; i < lines.size(); ++i)
            lines[i].data.source = i;
        d.sources = lines;
        destinations.append(d);
    }

    void addControl(Line& line, snd_mixer_elem_t* elem, int side, Kind kind, int id)
    {
        const Side s{side};
        Control c;
        c.elem = elem;
        c.side = side;
        c.kind = kind;
        c.data.controlId = id;
        const QString name = elementName(elem);
        switch (kind) {
        case Volume:
            s.range(elem, c.min, c.max);
            c.data.type = ControlType::VolumeFader;
            c.data.maximum = kScaleMax;
            c.data.name = name + QStringLiteral(" Volume");
            break;
        case Switch:
            c.data.type = ControlType::MuteSwitch;
            c.data.maximum = 1;
            c.data.controlFlags = kControlUniform;
            c.data.name = name + QStringLiteral(" Mute");
            break;
        case Items:
            c.data.type = ControlType::MuxList;
            c.data.maximum = 1;
            c.data.controlFlags = kControlUniform | kControlMultiple;
            // A negative item count, which is an error from ALSA, counts as 0.
            c.data.multipleItems = qMax(0, snd_mixer_selem_get_enum_items(elem));
            c.data.name = name;
            break;
        }
        // The short name is cut from the full text before that text is cut to 64.
        c.data.shortName = limited(c.data.name, 16);
        c.data.name = limited(c.data.name, 64);
        controls.insert(id, c);
        line.controls.append(id);
    }

    long toScale(const Control& c, long raw) const
    {
        // An empty or inverted range would divide by zero, so such a control reads 0.
        if (c.max <= c.min)
            return 0;
        // Example: raw range -6000..0 and raw -3000 gives round(3000*65535/6000) = 32768, since
        // 32767.5 rounds away from zero.
        return std::lround(double(raw - c.min) * kScaleMax / double(c.max - c.min));
    }
    long fromScale(const Control& c, std::uint32_t value) const
    {
        // Values above the scale are capped, so the raw value stays within min..max; 65535 maps to
        // max.
        const double v = qMin<double>(value, kScaleMax);
        return c.min + std::lround(v * double(c.max - c.min) / kScaleMax);
    }

    // One channel's value on the control's scale.
    int readChannel(const Control& c, int channel, std::uint32_t& value) const
    {
        const Side s{c.side};
        if (c.kind == Volume) {
            long raw = 0;
            const int err = s.volume(c.elem, channel, raw);
            value = std::uint32_t(toScale(c, raw));
            return err;
        }
        int on = 1;
        const int err = s.switchOn(c.elem, channel, on);
        // The switch is exposed as mute, so ALSA's on reads as 0 and off as 1. writeChannel
        // inverts the same way.
        value = on ? 0 : 1;
        return err;
    }
    int writeChannel(const Control& c, int channel, std::uint32_t value) const
    {
        const Side s{c.side};
        if (c.kind == Volume)
            return s.setVolume(c.elem, channel, fromScale(c, value));
        return s.setSwitch(c.elem, channel, value ? 0 : 1);
    }
    // Whether the control holds one value for all channels.
    bool single(const Control& c) const
    {
        const Side s{c.side};
        // Callers refuse two-channel requests for such a control.
        return s.isMono(c.elem) || (c.kind == Switch && s.switchJoined(c.elem)) || s.channels(c.elem).size() < 2;
    }
};

AlsaMixerApi::AlsaMixerApi()
{
    // Failures reach the control as results; the library's own messages on the
    // standard error would only repeat them.
    snd_lib_error_set_handler(silenceAlsaMessages);
    for (const Device& device : mixerDevices()) {
        auto card = std::make_unique<Card>();
        card->alsaName = device.alsaName;
        card->name = device.name;
        // Devices whose mixer fails to load are dropped, so mixer numbers count only loaded
        // devices.
        if (card->load())
            cards_.push_back(std::move(card));
    }
}

AlsaMixerApi::~AlsaMixerApi()
{
    for (auto& card : cards_)
        if (card->mixer)
            snd_mixer_close(card->mixer);
}

AlsaMixerApi::Card* AlsaMixerApi::card(int mixer)
{
    if (mixer < 0 || mixer >= int(cards_.size()))
        return nullptr;
    return cards_[std::size_t(mixer)].get();
}

int AlsaMixerApi::mixerCount()
{
    return int(cards_.size());
}

MixerResult AlsaMixerApi::caps(int mixer, MixerCaps& caps)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    // Reset first, so the fields this backend does not set hold their defaults.
    caps = MixerCaps{};
    caps.name = limited(c->name, 32);
    caps.destinations = c->destinations.size();
    return NoError;
}

MixerResult AlsaMixerApi::open(int mixer, int& handle)
{
    if (!card(mixer))
        return BadDeviceId;
    // The handle is the mixer index plus one, which keeps it nonzero. Nothing is opened, and close
    // does nothing.
    handle = mixer + 1;
    return NoError;
}

void AlsaMixerApi::close(int)
{
}

MixerResult AlsaMixerApi::destinationLine(int mixer, int destination, MixerLine& line)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    if (destination < 0 || destination >= c->destinations.size())
        return InvalidLine;
    line = c->destinations.at(destination).line.data;
    return NoError;
}

MixerResult AlsaMixerApi::sourceLine(int mixer, int destination, int source, MixerLine& line)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    if (destination < 0 || destination >= c->destinations.size())
        return InvalidLine;
    const auto& sources = c->destinations.at(destination).sources;
    if (source < 0 || source >= sources.size())
        return InvalidLine;
    line = sources.at(source).data;
    return NoError;
}

MixerResult AlsaMixerApi::lineControlOfType(int mixer, int lineId, std::uint32_t type, MixerControl& control)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    const Card::Line* line = c->line(lineId);
    if (!line)
        return InvalidLine;
    for (int id : line->controls) {
        // Every id in a line was inserted by addControl in the same step, so this lookup finds a
        // real control.
        const MixerControl& data = c->controls.value(id).data;
        if (data.type == type) {
            control = data;
            return NoError;
        }
    }
    return InvalidControl;
}

MixerResult AlsaMixerApi::lineControls(int mixer, int lineId, QList<MixerControl>& controls)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    const Card::Line* line = c->line(lineId);
    if (!line)
        return InvalidLine;
    controls.clear();
    for (int id : line->controls)
        controls.append(c->controls.value(id).data);
    return NoError;
}

MixerResult AlsaMixerApi::controlValues(int mixer, int controlId, int channels, int items,
                                        QList<std::uint32_t>& values)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    const auto it = c->controls.constFind(controlId);
    if (it == c->controls.constEnd())
        return InvalidControl;
    const Card::Control& control = *it;
    // Changes made by other programs reach the element's values through its events.
    snd_mixer_handle_events(c->mixer);
    values.clear();
    if (control.kind == Items) {
        // A list reads as one value per item, 1 for the selected item and 0 for the rest, taken
        // from the first channel.
        if (channels != 1 || items != control.data.multipleItems)
            return InvalidParameter;
        unsigned selected = 0;
        const int err = snd_mixer_selem_get_enum_item(control.elem, SND_MIXER_SCHN_FRONT_LEFT, &selected);
        if (err < 0)
            return resultOf(err);
        for (int i = 0; i < items; ++i)
            values.append(unsigned(i) == selected ? 1 : 0);
        return NoError;
    }
    // Volume and mute take one or two channels, and two only when the element keeps separate
    // values per channel.
    if (items > 1 || channels < 1 || channels > 2 || (channels == 2 && c->single(control)))
        return InvalidParameter;
    const QList<int> present = Side{control.side}.channels(control.elem);
    if (present.isEmpty())
        return NotSupported;
    for (int i = 0; i < channels; ++i) {
        std::uint32_t value = 0;
        // Channel i reads the i-th present channel, capped at the last one, so a one-channel read
        // of a stereo element reads its first present channel.
        const int err = c->readChannel(control, present.at(qMin<int>(i, present.size() - 1)), value);
        if (err < 0)
            return resultOf(err);
        values.append(value);
    }
    return NoError;
}

MixerResult AlsaMixerApi::setControlValues(int mixer, int controlId, int channels, int items,
                                           const QList<std::uint32_t>& values)
{
    Card* c = card(mixer);
    if (!c)
        return BadDeviceId;
    const auto it = c->controls.constFind(controlId);
    if (it == c->controls.constEnd())
        return InvalidControl;
    const Card::Control& control = *it;
    if (control.kind == Items) {
        if (channels != 1 || items != control.data.multipleItems || values.size() < items)
            return InvalidParameter;
        // The first nonzero entry among the first `items` values is the selection; any later
        // nonzero entries are ignored.
        const auto selected = std::find_if(values.begin(), values.begin() + items, [](std::uint32_t v) { return v != 0; });
        if (selected == values.begin() + items)
            return InvalidParameter;  // a single-select list needs one item selected
        const unsigned item = unsigned(selected - values.begin());
        const int err = snd_mixer_selem_set_enum_item(control.elem, SND_MIXER_SCHN_FRONT_LEFT, item);
        if (err < 0)
            return resultOf(err);
        // Every further channel of the element follows the first.
        for (int channel = 1; channel <= SND_MIXER_SCHN_LAST; ++channel)
            if (snd_mixer_selem_set_enum_item(control.elem, snd_mixer_selem_channel_id_t(channel), item) < 0)
                break;
        return NoError;
    }
    // values may be longer than channels; only the first one or two entries are used.
    if (items > 1 || channels < 1 || channels > 2 || values.size() < channels
        || (channels == 2 && c->single(control)))
        return InvalidParameter;
    for (int channel : Side{control.side}.channels(control.elem)) {
        // Writes every channel the element has. With one value, all channels get it. With two,
        // right-side channels get the second value and every other channel, including centre ones,
        // gets the first.
        const std::uint32_t value = channels == 2 && isRightChannel(channel) ? values.at(1) : values.at(0);
        const int err = c->writeChannel(control, channel, value);
        if (err < 0)
            return resultOf(err);
    }
    return NoError;
}

// Lists PCM devices for one direction. The default plugin comes first, when it is not hardware.
// After it comes each device of each card that has a stream in this direction, named "card:
// device" and cut to 31 characters, each with its probed format bits.
bool AlsaMixerApi::waveDevices(bool capture, QList<WaveDevice>& devices)
{
    devices.clear();
    const snd_pcm_stream_t stream = capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK;
    const QString plugin = defaultPluginName();
    if (!plugin.isEmpty())
        devices.append({plugin, 0, probeFormats(QStringLiteral("default"), capture)});
    int card = -1;
    while (snd_card_next(&card) >= 0 && card >= 0) {
        snd_ctl_t* ctl = nullptr;
        // Cards whose control cannot be opened are skipped. A card whose info query fails is still
        // listed as "Card N".
        if (snd_ctl_open(&ctl, QStringLiteral("hw:%1").arg(card).toUtf8().constData(), 0) < 0)
            continue;
        snd_ctl_card_info_t* info = nullptr;
        snd_ctl_card_info_alloca(&info);
        const QString cardName = snd_ctl_card_info(ctl, info) >= 0
            ? QString::fromUtf8(snd_ctl_card_info_get_name(info)).trimmed()
            : QStringLiteral("Card %1").arg(card);
        int device = -1;
        while (snd_ctl_pcm_next_device(ctl, &device) >= 0 && device >= 0) {
            snd_pcm_info_t* pcm = nullptr;
            snd_pcm_info_alloca(&pcm);
            snd_pcm_info_set_device(pcm, unsigned(device));
            snd_pcm_info_set_subdevice(pcm, 0);
            snd_pcm_info_set_stream(pcm, stream);
            // A device without a stream in this direction fails the info query and is skipped.
            if (snd_ctl_pcm_info(ctl, pcm) < 0)
                continue;
            const QString name = cardName + QStringLiteral(": ") + QString::fromUtf8(snd_pcm_info_get_name(pcm));
            devices.append({limited(name, 32), 0,
                            probeFormats(QStringLiteral("hw:%1,%2").arg(card).arg(device), capture)});
        }
        snd_ctl_close(ctl);
    }
    return true;
}

// Returns the first line of the description of the "default" hint whose direction matches; a hint
// without an IOID serves both directions. The result is empty when there is no such hint or the
// hints cannot be read.
QString AlsaMixerApi::preferredDevice(bool capture)
{
    void** hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) < 0)
        return {};
    QString found;
    // The loop stops at the first match.
    for (void** h = hints; *h && found.isEmpty(); ++h) {
        char* name = snd_device_name_get_hint(*h, "NAME");
        char* desc = snd_device_name_get_hint(*h, "DESC");
        char* io = snd_device_name_get_hint(*h, "IOID");
        const bool direction = !io || qstrcmp(io, capture ? "Input" : "Output") == 0;
        if (name && qstrcmp(name, "default") == 0 && direction && desc)
            found = QString::fromUtf8(desc).section(QLatin1Char('\n'), 0, 0).trimmed();
        // ALSA allocates each hint string, and it is freed here; freeing a null pointer does
        // nothing.
        free(name);
        free(desc);
        free(io);
    }
    snd_device_name_free_hint(hints);
    return found;
}

} // namespace cvmixer
