/*
 * A test double for cvmixer's MixerApi: a FakeSystem holds mixers with their destination and
 * source lines and their controls keyed by id, and FakeMixerApi answers each call from it. The
 * system is shared through a shared_ptr, so the API made by fakeMixerOptions' factory and the test
 * itself see one state; a test sets the answers and refusals beforehand and reads the values and
 * the writes log afterwards. Lines refer to controls by id in their mixer's controls table, and
 * the builder functions and fakeCard put together ready controls, lines and a whole card.
 */
#pragma once

#include "cvmixer/control_types.h"
#include "cvmixer/cv_mixer.h"
#include "cvmixer/mixer_api.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// A mixer system held in memory, whose answers a test can decide: lines, controls,
// values, refusals.
struct FakeControl
{
    cvmixer::MixerControl data;
    // A mono control refuses two-channel reads and writes.
    bool mono = false;
    // The answer to every write (NoError accepts it).
    cvmixer::MixerResult writeResult = cvmixer::NoError;
    // Returned from reads in place of the values.
    cvmixer::MixerResult readResult = cvmixer::NoError;
    QList<std::uint32_t> values{0, 0};  // two channels, or one per item
};

struct FakeLine
{
    cvmixer::MixerLine data;
    // Ids in the owning mixer's controls table, searched in this order.
    QList<int> controls;
};

struct FakeMixer
{
    cvmixer::MixerCaps caps;
    QList<FakeLine> destinations;
    // Entry d holds destination d's sources; a destination without an entry has no sources.
    QList<QList<FakeLine>> sources;  // per destination
    QHash<int, FakeControl> controls;
    // Returned from open; the handle is set either way.
    cvmixer::MixerResult openResult = cvmixer::NoError;
};

struct FakeSystem
{
    QList<FakeMixer> mixers;
    // Every write, as "mixer:control:channels:items:v1,v2..".
    QStringList writes;
    QString preferredPlayback;
    QList<cvmixer::MixerApi::WaveDevice> outputs;
};

class FakeMixerApi : public cvmixer::MixerApi
{
public:
    explicit FakeMixerApi(std::shared_ptr<FakeSystem> system) : system_(std::move(system)) {}

    int mixerCount() override { return system_->mixers.size(); }
    cvmixer::MixerResult caps(int m, cvmixer::MixerCaps& caps) override
    {
        caps = system_->mixers.at(m).caps;
        // The destination count comes from the list, overriding whatever caps holds.
        caps.destinations = system_->mixers.at(m).destinations.size();
        return cvmixer::NoError;
    }
    cvmixer::MixerResult open(int m, int& handle) override
    {
        // Handles are 100 plus the mixer index, so mixer 1 opens as 101.
        handle = 100 + m;
        return system_->mixers.at(m).openResult;
    }
    void close(int) override {}
    cvmixer::MixerResult destinationLine(int m, int d, cvmixer::MixerLine& line) override
    {
        line = system_->mixers.at(m).destinations.at(d).data;
        // value() gives an empty list past the end of sources, so such a destination reports 0
        // connections.
        line.connections = system_->mixers.at(m).sources.value(d).size();
        return cvmixer::NoError;
    }
    cvmixer::MixerResult sourceLine(int m, int d, int s, cvmixer::MixerLine& line) override
    {
        // at() requires both indexes to be in range.
        line = system_->mixers.at(m).sources.at(d).at(s).data;
        return cvmixer::NoError;
    }
    cvmixer::MixerResult lineControlOfType(int m, int lineId, std::uint32_t type, cvmixer::MixerControl& c) override
    {
        const FakeLine* l = line(m, lineId);
        if (!l)
            return cvmixer::InvalidLine;
        for (int id : l->controls)
            if (system_->mixers.at(m).controls.value(id).data.type == type) {
                c = system_->mixers.at(m).controls.value(id).data;
                return cvmixer::NoError;
            }
        return cvmixer::InvalidControl;
    }
    cvmixer::MixerResult lineControls(int m, int lineId, QList<cvmixer::MixerControl>& controls) override
    {
        const FakeLine* l = line(m, lineId);
        if (!l)
            return cvmixer::InvalidLine;
        controls.clear();
        for (int id : l->controls)
            controls.append(system_->mixers.at(m).controls.value(id).data);
        return cvmixer::NoError;
    }
    cvmixer::MixerResult controlValues(int m, int id, int channels, int items, QList<std::uint32_t>& values) override
    {
        auto& controls = system_->mixers[m].controls;
        if (!controls.contains(id))
            return cvmixer::InvalidControl;
        const FakeControl& c = controls[id];
        if (c.readResult != cvmixer::NoError)
            return c.readResult;
        // items must equal the control's multipleItems, which is 0 for a plain control; a
        // two-channel request on a mono control is refused.
        if (items != c.data.multipleItems || (channels == 2 && c.mono))
            return cvmixer::InvalidParameter;
        // Multi-item controls give one value per item; others give the first `channels` values,
        // e.g. {a} for a one-channel read of {a, b}.
        values = items ? c.values : c.values.mid(0, channels);
        return cvmixer::NoError;
    }
    cvmixer::MixerResult setControlValues(int m, int id, int channels, int items,
                                          const QList<std::uint32_t>& values) override
    {
        auto& controls = system_->mixers[m].controls;
        if (!controls.contains(id))
            return cvmixer::InvalidControl;
        FakeControl& c = controls[id];
        // The refusal comes before the parameter check and the log, so a refused write leaves no
        // entry in writes.
        if (c.writeResult != cvmixer::NoError)
            return c.writeResult;
        if (items != c.data.multipleItems || (channels == 2 && c.mono))
            return cvmixer::InvalidParameter;
        QStringList texts;
        for (std::uint32_t v : values)
            texts.append(QString::number(v));
        // For mixer 0, control 1, two channels and values 100 and 200, the entry reads
        // "0:1:2:0:100,200".
        system_->writes.append(QStringLiteral("%1:%2:%3:%4:%5").arg(m).arg(id).arg(channels).arg(items).arg(
            texts.join(QLatin1Char(','))));
        if (items)
            c.values = values;
        else if (channels == 1)
            c.values = {values.at(0), values.at(0)};
        else
            c.values = values;
        return cvmixer::NoError;
    }
    bool waveDevices(bool capture, QList<WaveDevice>& devices) override
    {
        // There are playback devices only: a capture listing is empty and still succeeds.
        devices = capture ? QList<WaveDevice>{} : system_->outputs;
        return true;
    }
    QString preferredDevice(bool capture) override { return capture ? QString() : system_->preferredPlayback; }

private:
    const FakeLine* line(int m, int lineId) const
    {
        const FakeMixer& mixer = system_->mixers.at(m);
        // For each destination in turn, its own line is checked before its sources, and the first
        // line with the id is returned.
        for (int d = 0; d < mixer.destinations.size(); ++d) {
            if (mixer.destinations.at(d).data.lineId == lineId)
                return &mixer.destinations.at(d);
            // Skips destinations that have no entry in sources.
            if (d >= mixer.sources.size())
                continue;
            for (const FakeLine& s : mixer.sources.at(d))
                if (s.data.lineId == lineId)
                    return &s;
        }
        return nullptr;
    }

    std::shared_ptr<FakeSystem> system_;
};

// A control's options over a fake system, its files under `folder`.
inline cvmixer::CvMixer::Options fakeMixerOptions(std::shared_ptr<FakeSystem> system, const QString& folder)
{
    cvmixer::CvMixer::Options options;
    // The factory captures the shared system, so every API it makes reads and writes the same
    // state.
    options.makeApi = [s = std::move(system)] { return std::make_unique<FakeMixerApi>(s); };
    options.dataFolder = folder + QStringLiteral("/cvmixer");
    options.settingsFile = folder + QStringLiteral("/cvmixer.conf");
    return options;
}

// Builders for the tests' mixers.
inline FakeControl fakeVolume(int id, const QString& name, bool mono = false)
{
    FakeControl c;
    c.data.controlId = id;
    c.data.type = cvmixer::ControlType::VolumeFader;
    c.data.name = name;
    c.data.shortName = name.left(15);
    // Values range over 0 to 65535.
    c.data.maximum = 65535;
    c.mono = mono;
    return c;
}

inline FakeControl fakeMute(int id, const QString& name)
{
    FakeControl c;
    c.data.controlId = id;
    c.data.type = cvmixer::ControlType::MuteSwitch;
    c.data.name = name;
    c.data.shortName = name.left(15);
    c.data.maximum = 1;
    return c;
}

inline FakeControl fakeMux(int id, const QString& name, int items, int selected)
{
    FakeControl c;
    c.data.controlId = id;
    c.data.type = cvmixer::ControlType::MuxList;
    c.data.name = name;
    c.data.maximum = 1;
    c.data.multipleItems = items;
    // Cleared to replace the two-value default with exactly one value per item; 3 items with item
    // 0 selected give {1, 0, 0}.
    c.values.clear();
    for (int i = 0; i < items; ++i)
        c.values.append(i == selected ? 1 : 0);
    return c;
}

inline FakeLine fakeLine(int lineId, const QString& name, QList<int> controls)
{
    FakeLine l;
    l.data.lineId = lineId;
    l.data.name = name;
    l.data.shortName = name.left(15);
    l.data.channels = 2;
    // The count of controls the line reports matches its id list.
    l.data.controls = controls.size();
    l.controls = std::move(controls);
    return l;
}

// One card, "Card A": a playback destination whose own line has a volume and a mute,
// sources "Wave" (mute only, then volume: the table puts it first for its volume),
// "Mic" (a mono volume) and "Beep" (mute only); a capture destination "Recording"
// with a three-item input selector.
inline FakeMixer fakeCard(const QString& name = QStringLiteral("Card A"))
{
    FakeMixer m;
    m.caps.name = name;
    m.caps.manufacturerId = 2;
    m.controls.insert(1, fakeVolume(1, QStringLiteral("Master Volume")));
    m.controls.insert(2, fakeMute(2, QStringLiteral("Master Mute")));
    m.controls.insert(3, fakeMute(3, QStringLiteral("Wave Mute")));
    m.controls.insert(4, fakeVolume(4, QStringLiteral("Wave Volume")));
    m.controls.insert(5, fakeVolume(5, QStringLiteral("Mic Volume"), true));
    m.controls.insert(6, fakeMute(6, QStringLiteral("Beep Mute")));
    m.controls.insert(7, fakeMux(7, QStringLiteral("Recording Source"), 3, 0));
    // Playback holds controls 1 and 2, the master volume and mute; Recording holds only the
    // selector, control 7.
    m.destinations.append(fakeLine(0xFFFF0000, QStringLiteral("Playback"), {1, 2}));
    m.destinations.append(fakeLine(0xFFFF0001, QStringLiteral("Recording"), {7}));
    m.sources.append(QList<FakeLine>{fakeLine(0x10, QStringLiteral("Beep"), {6}), fakeLine(0x11, QStringLiteral("Wave"), {3, 4}),
                      fakeLine(0x12, QStringLiteral("Mic"), {5})});
    // An empty source list for Recording keeps sources as long as destinations.
    m.sources.append(QList<FakeLine>());
    return m;
}
