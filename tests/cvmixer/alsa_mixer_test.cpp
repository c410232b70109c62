/*
 * Runs CvMixer over the real ALSA backend against a private sound server that PulseServerTest
 * provides, and skips each test when no server is available. Every test gets a fresh mixer whose
 * data and settings live in a temporary folder, with all ReturnError codes collected. The tests
 * check the card's description and destinations, the Master volume and mute controls, and that
 * identifiers stay stable across loads. They also check per-channel volume round trips, mute as
 * amixer reports it, changes made by another program, and the device lists. The last test saves a
 * simulation file and reloads it in simulation mode.
 */
#include "pulse_server.h"

#include "cvmixer/alsa_mixer_api.h"
#include "cvmixer/control_types.h"
#include "cvmixer/cv_mixer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using cvmixer::CvMixer;

namespace {

// The ALSA mixer of a private sound server with one null sink.
class AlsaMixer : public PulseServerTest
{
protected:
    void SetUp() override
    {
        // A skip raised in SetUp stops the test body from running, so returning here leaves mixer_
        // empty without it ever being used.
        skipWithoutServer();
        if (IsSkipped())
            return;
        mixer_ = std::make_unique<CvMixer>(options());
        // The connection is made before Load, so errors raised while loading are recorded too.
        QObject::connect(mixer_.get(), &CvMixer::ReturnError,
                         [this](int code, const QString&) { errors_.append(code); });
        mixer_->Load();
        // When no mixer is usable the test stops here, and the message reports how many errors
        // were raised.
        ASSERT_TRUE(mixer_->CheckMixers()) << "errors: " << errors_.size();
    }

    // Every CvMixer built from these options shares the same data folder and settings file, so a
    // second instance in a test sees the first one's files.
    CvMixer::Options options() const
    {
        CvMixer::Options options;
        options.makeApi = [] { return std::make_unique<cvmixer::AlsaMixerApi>(); };
        options.dataFolder = data_.path();
        options.settingsFile = data_.filePath(QStringLiteral("cvmixer.conf"));
        return options;
    }

    // The identifier of the named control of the playback destination.
    int control(const QString& name)
    {
        // Only mixer 0, destination 0 (Playback) is searched; a name that is not found gives -1,
        // which the callers reject with ASSERT_GE.
        QStringList names, shortNames, lineNames, lineShortNames;
        QList<int> ids, lineIds, maxima, minima, types, items;
        mixer_->GetLineControlInfo(0, 0, names, shortNames, ids, lineIds, maxima, minima, types, items, lineNames,
                                   lineShortNames);
        const qsizetype at = names.indexOf(name);
        return at < 0 ? -1 : ids.at(at);
    }

    // Runs amixer sget Master on the default device and returns its standard output. If amixer is
    // missing or does not finish within 5 seconds, the text is empty or partial.
    static QString amixerShows()
    {
        QProcess p;
        p.start(QStringLiteral("amixer"), {QStringLiteral("-D"), QStringLiteral("default"), QStringLiteral("sget"),
                                           QStringLiteral("Master")});
        p.waitForFinished(5000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // Members are destroyed in reverse order, so mixer_ is released before this temporary folder
    // is deleted.
    QTemporaryDir data_;
    std::unique_ptr<CvMixer> mixer_;
    // Holds only the error codes; tests expect the list to stay empty on success.
    QList<int> errors_;
};

} // namespace

TEST_F(AlsaMixer, theServersMixerHasPlaybackAndCaptureWithVolumeAndMute)
{
    QString name, manufacturer, destination;
    int handle = 0;
    ASSERT_TRUE(mixer_->GetMixerDescription(0, name, handle, manufacturer));
    EXPECT_EQ(name, QStringLiteral("PulseAudio"));
    // The server's card has no known maker, so the default unknown-maker text is expected.
    EXPECT_EQ(manufacturer, QStringLiteral("Unknown  manufacturer"));
    int destinations = 0;
    ASSERT_TRUE(mixer_->GetNumberOfMixersDestination(0, destinations));
    ASSERT_EQ(destinations, 2);
    mixer_->GetMixerDestinationsInfo(0, 0, destination);
    EXPECT_EQ(destination, QStringLiteral("Playback"));
    mixer_->GetMixerDestinationsInfo(0, 1, destination);
    EXPECT_EQ(destination, QStringLiteral("Capture"));

    QStringList names, shortNames, lineNames, lineShortNames;
    QList<int> ids, lineIds, maxima, minima, types, items;
    ASSERT_TRUE(mixer_->GetLineControlInfo(0, 0, names, shortNames, ids, lineIds, maxima, minima, types, items,
                                           lineNames, lineShortNames));
    // Playback has exactly two controls: a volume fader with a maximum of 65535 and a mute switch
    // with a maximum of 1.
    EXPECT_EQ(names, (QStringList{"Master Volume", "Master Mute"}));
    EXPECT_EQ(maxima, (QList<int>{65535, 1}));
    EXPECT_EQ(types, (QList<int>{int(cvmixer::ControlType::VolumeFader), int(cvmixer::ControlType::MuteSwitch)}));
    // Both controls belong to the same line, so their line identifiers match.
    EXPECT_EQ(lineIds.at(0), lineIds.at(1));

    // Identifiers stay the same from one load to the next.
    const QList<int> first = ids;
    // A second Load on the same instance must give the same control identifiers.
    mixer_->Load();
    mixer_->GetLineControlInfo(0, 0, names, shortNames, ids, lineIds, maxima, minima, types, items, lineNames,
                               lineShortNames);
    EXPECT_EQ(ids, first);
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(AlsaMixer, volumesMakeTheRoundTripPerChannel)
{
    const int volume = control(QStringLiteral("Master Volume"));
    ASSERT_GE(volume, 0);
    // 49160/49159 differ by one, which catches any averaging of the two channels; 0 and 65535
    // check that both ends of the range survive unchanged.
    for (const auto& [l, r] : {std::pair(49160, 49159), std::pair(12345, 54321), std::pair(0, 65535)}) {
        ASSERT_TRUE(mixer_->SetVolume(0, volume, l, r, 0, 0));
        int left = -1, right = -1;
        ASSERT_TRUE(mixer_->GetVolume(0, volume, 0, 0, left, right));
        EXPECT_EQ(std::pair(left, right), std::pair(l, r));
    }
    // A second control sees what the first wrote: the value is the server's, not a copy.
    CvMixer other(options());
    other.Load();
    int left = -1, right = -1;
    ASSERT_TRUE(other.GetVolume(0, volume, 0, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(0, 65535));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(AlsaMixer, muteSwitchesTheServersMute)
{
    const int mute = control(QStringLiteral("Master Mute"));
    ASSERT_GE(mute, 0);
    // Writing 1 to both channels of the mute control turns mute on, which amixer reports as
    // "[off]" for Master.
    ASSERT_TRUE(mixer_->SetVolume(0, mute, 1, 1, 0, 0));
    int left = -1, right = -1;
    ASSERT_TRUE(mixer_->GetVolume(0, mute, 0, 0, left, right));
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(amixerShows().contains(QStringLiteral("[off]"))) << amixerShows().toStdString();

    // Writing 0 turns mute off again, and amixer no longer reports "[off]".
    ASSERT_TRUE(mixer_->SetVolume(0, mute, 0, 0, 0, 0));
    ASSERT_TRUE(mixer_->GetVolume(0, mute, 0, 0, left, right));
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(amixerShows().contains(QStringLiteral("[off]")));
}

TEST_F(AlsaMixer, changesByAnotherProgramShowWithinTwoSeconds)
{
    const int volume = control(QStringLiteral("Master Volume"));
    const int mute = control(QStringLiteral("Master Mute"));
    // Starts from known values (60000, unmuted) so that the change made by amixer below can be
    // told apart.
    ASSERT_TRUE(mixer_->SetVolume(0, volume, 60000, 60000, 0, 0));
    ASSERT_TRUE(mixer_->SetVolume(0, mute, 0, 0, 0, 0));
    // The change comes from outside the mixer: amixer sets Master to 25% and mutes it.
    ASSERT_TRUE(PulseServer::amixer({QStringLiteral("sset"), QStringLiteral("Master"), QStringLiteral("25%"),
                                     QStringLiteral("mute")}));
    int left = 0, right = 0, muted = 0, ignored = 0;
    // Polls for up to 2000 ms; left < 20000 shows the new volume has arrived, since the earlier
    // value was 60000.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return mixer_->GetVolume(0, volume, 0, 0, left, right) && left < 20000
                && mixer_->GetVolume(0, mute, 0, 0, muted, ignored) && muted == 1;
        },
        2000))
        << left << " " << muted;
    // A quarter of the 0..65535 range is about 16384; a margin of 20 allows for rounding between
    // percent and raw units.
    EXPECT_NEAR(left, 16384, 20);
}

TEST_F(AlsaMixer, preferredDevicesAndWaveDevicesComeFromTheSystem)
{
    // When the server is present, both preferred devices must differ from the constant used for
    // "no preferred device".
    EXPECT_NE(mixer_->PlaybackDevice(), CvMixer::kNoPreferredDevice);
    EXPECT_NE(mixer_->RecordingDevice(), CvMixer::kNoPreferredDevice);
    QStringList names, formats, makers;
    QList<int> ids;
    ASSERT_TRUE(mixer_->GetMixerDevices(names, ids, formats, makers));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.at(0), QStringLiteral("PulseAudio"));
    // The first playback device is expected to list the 44.1 kHz stereo 16-bit format among its
    // formats.
    EXPECT_TRUE(formats.at(0).contains(QStringLiteral("   (44.1   kHz - Stereo - 16-bit)  ,")))
        << formats.at(0).toStdString();
}

TEST_F(AlsaMixer, recordedCardReplaysInSimulation)
{
    // Saving writes one file for each mixer, named after the card with the operating system in
    // brackets and a .cvm extension.
    ASSERT_TRUE(mixer_->SaveSoundCardInformationToFile());
    EXPECT_TRUE(QFile::exists(data_.filePath(QStringLiteral("PulseAudio(Unknown OS).cvm"))));
    // The switch takes effect only for a CvMixer loaded afterwards, which is why a new instance is
    // built below.
    mixer_->EnableSoundCardsSimulationFunctions(true);
    CvMixer simulated(options());
    simulated.Load();
    ASSERT_TRUE(simulated.simulationMode());
    // The replayed card must produce as many control records as the live one.
    EXPECT_EQ(simulated.controlTable().size(), mixer_->controlTable().size());
    QString name, manufacturer;
    int handle = -1;
    ASSERT_TRUE(simulated.GetMixerDescription(0, name, handle, manufacturer));
    EXPECT_EQ(name, QStringLiteral("PulseAudio"));
    // Switching simulation off again lets later loads use the real backend.
    mixer_->EnableSoundCardsSimulationFunctions(false);
}
