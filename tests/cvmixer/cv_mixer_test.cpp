/*
 * Exercises CvMixer against FakeMixerApi, whose state is a FakeSystem the test fills with fake
 * cards before loading. MixerFixture builds the options: program start and program search are
 * replaced by hooks that record calls. It connects ReturnError before Load so that every error is
 * kept as "code:text". The tests cover error codes for missing or failing mixers and bad indexes,
 * and the order of the control table. They also cover how writes handle channels and select lists,
 * delivery of pending errors through the timer, read-only preferred devices, the choice of
 * settings program, device lists, and the name tables.
 */
#include "fake_mixer_api.h"

#include "cvmixer/control_types.h"
#include "cvmixer/cv_mixer.h"
#include "cvmixer/manufacturers.h"
#include "cvmixer/wave_formats.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using cvmixer::CvMixer;

namespace {

// A control over a fake system; every ReturnError event is collected as "code:text".
struct MixerFixture
{
    // Shared with every FakeMixerApi the mixer creates, so changes the test makes after loading,
    // such as the preferred playback device, are visible to the mixer.
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    QTemporaryDir data;
    QStringList started;  // programs started, "program arguments"
    QStringList installed;  // programs the search path holds
    std::unique_ptr<CvMixer> mixer;
    QStringList errors;

    CvMixer& load()
    {
        CvMixer::Options options;
        // The lambda captures a copy of the shared pointer, so each API instance made by the mixer
        // works on the same fake system.
        options.makeApi = [s = system] { return std::make_unique<FakeMixerApi>(s); };
        options.dataFolder = data.path();
        options.settingsFile = data.filePath(QStringLiteral("cvmixer.conf"));
        // Records the program and its arguments as one line and reports success, so no real
        // process is ever started.
        options.startProgram = [this](const QString& program, const QStringList& arguments) {
            started.append((QStringList{program} + arguments).join(QLatin1Char(' ')));
            return true;
        };
        // Returns a /usr/bin path only for names in installed; an empty string means the program
        // was not found.
        options.findProgram = [this](const QString& name) {
            return installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        };
        mixer = std::make_unique<CvMixer>(options);
        // Connected before Load, so errors raised while loading are collected as well.
        QObject::connect(mixer.get(), &CvMixer::ReturnError, [this](int code, const QString& text) {
            errors.append(QStringLiteral("%1:%2").arg(code).arg(text));
        });
        mixer->Load();
        return *mixer;
    }
};

// Keeps the text before the first ':', turning "7:Error in the SetVolume function" into "7".
QStringList codes(const QStringList& errors)
{
    QStringList list;
    for (const QString& e : errors)
        list.append(e.section(QLatin1Char(':'), 0, 0));
    return list;
}

} // namespace

TEST(CvMixer, withoutMixersReportsErrorThreeAndHasNone)
{
    MixerFixture f;
    CvMixer& mixer = f.load();
    // Across Load and this check, only one error, code 3, is raised in total.
    EXPECT_FALSE(mixer.CheckMixers());
    EXPECT_EQ(mixer.GetNumberOfMixers(), 0);
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_EQ(f.errors.at(0), QStringLiteral("3:The control is unable to detect a valid mixer in the system "));
    // With no mixers there are no control records, and the debug count is -1.
    EXPECT_EQ(mixer.DebugMixerControlsArray(), -1);
}

TEST(CvMixer, openingFailureReportsErrorNine)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard());
    // Opening the only card fails, and the single error raised is code 9.
    f.system->mixers[0].openResult = cvmixer::GeneralError;
    f.load();
    EXPECT_EQ(codes(f.errors), QStringList{QStringLiteral("9")});
}

TEST(CvMixer, describesMixersAndRefusesNumbersOutsideTheList)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard(QStringLiteral("  Card A  ")));
    CvMixer& mixer = f.load();
    ASSERT_TRUE(mixer.CheckMixers());
    EXPECT_EQ(mixer.GetNumberOfMixers(), 1);

    QString name, manufacturer;
    int handle = 0;
    ASSERT_TRUE(mixer.GetMixerDescription(0, name, handle, manufacturer));
    // The name is padded with blanks on the fake card and comes back trimmed.
    EXPECT_EQ(name, QStringLiteral("Card A"));
    EXPECT_EQ(handle, 100);
    EXPECT_EQ(manufacturer, QStringLiteral("Creative Labs, Inc"));

    int destinations = 0;
    ASSERT_TRUE(mixer.GetNumberOfMixersDestination(0, destinations));
    EXPECT_EQ(destinations, 2);
    QString destination;
    ASSERT_TRUE(mixer.GetMixerDestinationsInfo(0, 1, destination));
    EXPECT_EQ(destination, QStringLiteral("Recording"));
    EXPECT_TRUE(f.errors.isEmpty());

    // With one mixer, both -1 and 1 are out of range; each of the three calls refuses and raises
    // code 1 once.
    for (int bad : {-1, 1}) {
        f.errors.clear();
        EXPECT_FALSE(mixer.GetMixerDescription(bad, name, handle, manufacturer));
        EXPECT_FALSE(mixer.GetNumberOfMixersDestination(bad, destinations));
        EXPECT_FALSE(mixer.GetMixerDestinationsInfo(bad, 0, destination));
        EXPECT_EQ(f.errors, QStringList(3, QStringLiteral("1:Invalid number of mixer passed ")));
    }
}

TEST(CvMixer, controlTableListsEachLineOnceInTheOrderItsFirstControlWasFound)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard());
    CvMixer& mixer = f.load();

    QStringList names, shortNames, lineNames, lineShortNames;
    QList<int> ids, lineIds, maxima, minima, types, items;
    ASSERT_TRUE(mixer.GetLineControlInfo(0, 0, names, shortNames, ids, lineIds, maxima, minima, types, items,
                                         lineNames, lineShortNames));
    // Lines with a volume fader first, in source order (the playback line, Wave, Mic),
    // then Beep, which only has a mute; each line's controls together.
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(lineNames, (QStringList{"Playback", "Playback", "Wave", "Wave", "Mic", "Beep"}));
    EXPECT_EQ(names.at(2), QStringLiteral("Wave Mute"));
    EXPECT_EQ(lineIds.at(4), 0x12);
    EXPECT_EQ(maxima.at(0), 65535);
    EXPECT_EQ(mixer.GetControlTypeName(types.at(1)), QStringLiteral("MUTE SWITCH"));
    EXPECT_EQ(mixer.DebugMixerControlsArray(), 6);  // seven records, the selector too

    // Destination 1 holds only the select list, identifier 7, with 3 items.
    ASSERT_TRUE(mixer.GetLineControlInfo(0, 1, names, shortNames, ids, lineIds, maxima, minima, types, items,
                                         lineNames, lineShortNames));
    EXPECT_EQ(ids, QList<int>{7});
    EXPECT_EQ(items, QList<int>{3});

    // A destination without controls gives one empty element in every array.
    ASSERT_TRUE(mixer.GetLineControlInfo(0, 5, names, shortNames, ids, lineIds, maxima, minima, types, items,
                                         lineNames, lineShortNames));
    EXPECT_EQ(names, QStringList{QString()});
    EXPECT_EQ(ids, QList<int>{0});
    // Mixer 3 does not exist, so the call fails.
    EXPECT_FALSE(mixer.GetLineControlInfo(3, 0, names, shortNames, ids, lineIds, maxima, minima, types, items,
                                          lineNames, lineShortNames));
}

TEST(CvMixer, simpleControlsTakeTwoChannelsOrOneValue)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard());
    CvMixer& mixer = f.load();

    // The stereo control is written with both values; the mono Mic is written with its left value
    // only, and 30000 is dropped.
    EXPECT_TRUE(mixer.SetVolume(0, 1, 49160, 49159, 0, 0));
    EXPECT_TRUE(mixer.SetVolume(0, 5, 40000, 30000, 0, 0));  // the mono Mic
    EXPECT_EQ(f.system->writes, (QStringList{"0:1:2:0:49160,49159", "0:5:1:0:40000"}));

    int left = 0, right = 0;
    ASSERT_TRUE(mixer.GetVolume(0, 1, 0, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(49160, 49159));
    ASSERT_TRUE(mixer.GetVolume(0, 5, 0, 0, left, right));
    // A mono control reads back its single value on both channels.
    EXPECT_EQ(std::pair(left, right), std::pair(40000, 40000));
    EXPECT_TRUE(f.errors.isEmpty());
}

TEST(CvMixer, refusedWritesAndReadsRaiseAtOnceAndLeaveAPendingErrorForTheTimer)
{
    struct Case
    {
        cvmixer::MixerResult refusal;
        bool write;
        QString now;
        QString later;  // empty: no pending error
    };
    // A write is refused with code 7 straight away and a read with code 8. NotSupported and
    // InvalidControl on a write, and GeneralError on a read, also leave a second, pending error;
    // GeneralError on a write leaves none.
    const Case cases[] = {
        {cvmixer::NotSupported, true, "7:Error in the SetVolume function",
         "14:The value for this control cannot be set manualy ( VU meter )"},
        {cvmixer::InvalidControl, true, "7:Error in the SetVolume function",
         "15:Invalid control passed to the SetVolume function"},
        {cvmixer::GeneralError, true, "7:Error in the SetVolume function", ""},
        {cvmixer::GeneralError, false, "8:Error in the GetVolume function", "13:Error in the GetVolume function "},
    };
    for (const Case& c : cases) {
        MixerFixture f;
        f.system->mixers.append(fakeCard());
        // Both results are set, so one table of cases can test writes and reads alike.
        f.system->mixers[0].controls[1].writeResult = c.refusal;
        f.system->mixers[0].controls[1].readResult = c.refusal;
        CvMixer& mixer = f.load();
        int left = 0, right = 0;
        EXPECT_FALSE(c.write ? mixer.SetVolume(0, 1, 10, 10, 0, 0) : mixer.GetVolume(0, 1, 0, 0, left, right));
        EXPECT_EQ(f.errors, QStringList{c.now});
        f.errors.clear();
        // Calling the timer handler directly delivers the pending error; the second call shows it
        // is delivered only once and then cleared.
        mixer.Timer1_Timer();
        EXPECT_EQ(f.errors, c.later.isEmpty() ? QStringList{} : QStringList{c.later});
        mixer.Timer1_Timer();  // delivered once
        EXPECT_EQ(f.errors.size(), c.later.isEmpty() ? 0 : 1);
    }
}

TEST(CvMixer, pendingErrorArrivesOnTheComponentsOwnTimer)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard());
    f.system->mixers[0].controls[1].writeResult = cvmixer::NotSupported;
    CvMixer& mixer = f.load();
    mixer.SetVolume(0, 1, 1, 1, 0, 0);
    // The spy starts after SetVolume, so it misses the immediate code 7, and its first signal is
    // the pending code 14.
    QSignalSpy spy(&mixer, &CvMixer::ReturnError);
    // Waits for up to two timer intervals plus 200 ms of slack, without calling Timer1_Timer by
    // hand.
    ASSERT_TRUE(spy.wait(2 * CvMixer::kTimerIntervalMs + 200));
    EXPECT_EQ(spy.at(0).at(0).toInt(), 14);
}

TEST(CvMixer, singleSelectListSelectsOneItemAndIgnoresClearing)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard());
    CvMixer& mixer = f.load();

    // Selecting item 2 of a 3-item list writes one value per item, with 1 only at the selected
    // position: 0,0,1.
    EXPECT_TRUE(mixer.SetVolume(0, 7, 1, 1, 3, 2));
    EXPECT_EQ(f.system->writes, QStringList{"0:7:1:3:0,0,1"});
    int left = -1, right = -1;
    // Reading item 2 gives 1 on both channels; reading item 0 gives 0.
    ASSERT_TRUE(mixer.GetVolume(0, 7, 3, 2, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(1, 1));
    ASSERT_TRUE(mixer.GetVolume(0, 7, 3, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(0, 0));

    // Clearing the selected item writes nothing: one item stays selected.
    EXPECT_TRUE(mixer.SetVolume(0, 7, 0, 0, 3, 2));
    EXPECT_EQ(f.system->writes.size(), 1);
    // An item outside the list is refused.
    EXPECT_FALSE(mixer.SetVolume(0, 7, 1, 1, 3, 3));
    EXPECT_EQ(codes(f.errors), QStringList{"7"});
}

TEST(CvMixer, preferredDevicesAreReadOnly)
{
    MixerFixture f;
    f.system->mixers.append(fakeCard());
    CvMixer& mixer = f.load();
    // With no preferred device, a fixed placeholder text is returned.
    EXPECT_EQ(mixer.PlaybackDevice(), QStringLiteral("(Use any available device)"));
    f.system->preferredPlayback = QStringLiteral("  Studio out ");
    // The value is read from the system on each call, so a change shows without reloading, with
    // its blanks trimmed.
    EXPECT_EQ(mixer.PlaybackDevice(), QStringLiteral("Studio out"));
    EXPECT_EQ(mixer.RecordingDevice(), QStringLiteral("(Use any available device)"));

    // Both setters are refused with code 23 and change nothing.
    mixer.setPlaybackDevice(QStringLiteral("Other"));
    mixer.setRecordingDevice(QStringLiteral("Other"));
    EXPECT_EQ(codes(f.errors), (QStringList{"23", "23"}));
    EXPECT_TRUE(f.errors.at(0).startsWith(QStringLiteral("23:In the version 2.0.5 and above")));
    EXPECT_EQ(mixer.PlaybackDevice(), QStringLiteral("Studio out"));

    // This setting is a plain flag that reads back whatever was last set.
    EXPECT_FALSE(mixer.UseOnlyPreferredDevice());
    mixer.setUseOnlyPreferredDevice(true);
    EXPECT_TRUE(mixer.UseOnlyPreferredDevice());
    mixer.setUseOnlyPreferredDevice(false);
    EXPECT_FALSE(mixer.UseOnlyPreferredDevice());
}

TEST(CvMixer, multimediaSettingsOpenTheDesktopsSettingsForExactSelections)
{
    MixerFixture f;
    CvMixer& mixer = f.load();
    f.errors.clear();  // what the load itself said about the mixers
    f.installed = {QStringLiteral("gnome-control-center")};
    // Selections are matched exactly, case included: these five start nothing and raise no error,
    // even though a settings program is installed.
    for (const char* ignored : {"audio", "AUDIO", "Sound", "video", ""})
        mixer.ShowMultimediaSettings(QString::fromLatin1(ignored));
    EXPECT_TRUE(f.started.isEmpty());
    EXPECT_TRUE(f.errors.isEmpty());
    const struct {
        const char* selection;
        QStringList installed;
        QString started;
    } pages[] = {
        {"Audio", {"gnome-control-center"}, "/usr/bin/gnome-control-center sound"},
        {"Devices", {"gnome-control-center"}, "/usr/bin/gnome-control-center sound"},
        {"CD music", {"gnome-control-center"}, "/usr/bin/gnome-control-center sound"},
        {"Video", {"gnome-control-center"}, "/usr/bin/gnome-control-center display"},
        {"Video", {"arandr"}, "/usr/bin/arandr"},
        {"Midi", {"gnome-control-center", "qjackctl"}, "/usr/bin/qjackctl"},
        {"Audio", {"gnome-control-center", "pavucontrol"}, "/usr/bin/pavucontrol"},
    };
    for (const auto& p : pages) {
        f.started.clear();
        f.installed = p.installed;
        mixer.ShowMultimediaSettings(QString::fromLatin1(p.selection));
        EXPECT_EQ(f.started, QStringList{p.started}) << p.selection;
    }
    EXPECT_TRUE(f.errors.isEmpty());

    // Nothing installed for a page: nothing starts, and the component says so.
    f.started.clear();
    // pavucontrol cannot serve Midi, and with nothing installed Audio has no program either; each
    // of the two failures raises code 24 once.
    f.installed = {QStringLiteral("pavucontrol")};
    mixer.ShowMultimediaSettings(QStringLiteral("Midi"));
    f.installed.clear();
    mixer.ShowMultimediaSettings(QStringLiteral("Audio"));
    EXPECT_TRUE(f.started.isEmpty());
    EXPECT_EQ(f.errors, (QStringList{"24:There is no Midi settings program on this desktop",
                                     "24:There is no Audio settings program on this desktop"}));
}

TEST(CvMixer, deviceListsShowNamesNumbersFormatsAndMakers)
{
    MixerFixture f;
    f.system->outputs = {{QStringLiteral("Card A: Analog"), 1, 0x1 | 0x8}, {QStringLiteral("Card B"), 400, 0}};
    CvMixer& mixer = f.load();
    QStringList names, formats, makers;
    QList<int> ids;
    ASSERT_TRUE(mixer.GetMixerDevices(names, ids, formats, makers));
    EXPECT_EQ(names, (QStringList{"Card A: Analog", "Card B"}));
    // The identifiers returned are positions in the list, 0 and 1, not the numbers given to the
    // fake outputs.
    EXPECT_EQ(ids, (QList<int>{0, 1}));
    EXPECT_EQ(formats, (QStringList{"   (11.025 kHz - Mono - 8-bit)  ,   (11.025 kHz - Stereo - 16-bit)  ,", "<none>"}));
    EXPECT_EQ(makers, (QStringList{"Microsoft Corporation", "Unknown  manufacturer"}));
    // With no recording devices the call still succeeds and returns empty lists.
    ASSERT_TRUE(mixer.GetRecordingDevices(names, ids, formats, makers));
    EXPECT_TRUE(names.isEmpty());
}

TEST(CvMixerTables, namesOfTypesMakersAndFormats)
{
    EXPECT_EQ(cvmixer::controlTypeName(0x50030001), QStringLiteral("VOLUME FADER"));
    // Zero is itself a known type; a value outside the table falls back to the unknown-type text.
    EXPECT_EQ(cvmixer::controlTypeName(0), QStringLiteral("GENERIC CUSTOM"));
    EXPECT_EQ(cvmixer::controlTypeName(0x50030002), QStringLiteral("BASS FADER"));
    EXPECT_EQ(cvmixer::controlTypeName(0x12345678), QStringLiteral("UNKNOWN CONTROLTYPE"));
    // The type table has 28 entries, and controlTypeAt indexes it from 0.
    EXPECT_EQ(cvmixer::controlTypeCount(), 28);
    EXPECT_EQ(cvmixer::controlTypeAt(5), 0x70010001u);

    // Negative numbers and numbers past the end give the unknown-maker text, while an entry inside
    // the table can hold an empty name.
    EXPECT_EQ(cvmixer::manufacturerName(-5), QStringLiteral("Unknown  manufacturer"));
    EXPECT_EQ(cvmixer::manufacturerName(173), QStringLiteral("Unknown  manufacturer"));
    EXPECT_EQ(cvmixer::manufacturerName(123), QString());
    EXPECT_EQ(cvmixer::manufacturerName(172), QStringLiteral("Fraunhofer IIS"));

    EXPECT_EQ(cvmixer::waveFormatsText(0x20), QStringLiteral("   (22.05  kHz - Stereo - 8-bit)  ,"));
    EXPECT_EQ(cvmixer::waveFormatsText(0x800), QStringLiteral("   (44.1   kHz - Stereo - 16-bit)  ,"));
    // A flag outside the known ones gives the invalid-format text in place of a format.
    EXPECT_EQ(cvmixer::waveFormatsText(0x1000), QStringLiteral("<Invalid format>  ,"));
}
