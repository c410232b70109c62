/*
 * Tests the simulation files. SaveSoundCardInformationToFile writes one .cvm profile per mixer,
 * and EnableSoundCardsSimulationFunctions creates or removes a marker file. A CvMixer loaded while
 * the marker exists replays the recorded mixers instead of the system's, holding values in memory
 * that every instance in the process shares. The Simulation fixture builds a fresh CvMixer on each
 * load() over the same fake system and data folder, collecting error codes and requested messages.
 * key() reads one key back from a written file.
 */
#include "fake_mixer_api.h"

#include "cvmixer/cv_mixer.h"
#include "cvmixer/profile_file.h"
#include "cvmixer/simulation_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using cvmixer::CvMixer;
using cvmixer::ProfileFile;

namespace {

struct Simulation
{
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    QTemporaryDir data;
    QStringList errors;
    QStringList messages;

    std::unique_ptr<CvMixer> load()
    {
        CvMixer::Options options;
        options.makeApi = [s = system] { return std::make_unique<FakeMixerApi>(s); };
        options.dataFolder = data.path();
        options.settingsFile = data.filePath(QStringLiteral("cvmixer.conf"));
        auto mixer = std::make_unique<CvMixer>(options);
        QObject::connect(mixer.get(), &CvMixer::ReturnError,
                         [this](int code, const QString&) { errors.append(QString::number(code)); });
        QObject::connect(mixer.get(), &CvMixer::messageRequested,
                         [this](const QString& text) { messages.append(text); });
        mixer->Load();
        return mixer;
    }

    // The trailing '/' lets this be compared directly with simulationFolder() and have file names
    // joined to it.
    QString folder() const { return data.path() + QLatin1Char('/'); }
    QString key(const QString& file, const QString& key) const
    {
        // A missing file reads as an empty profile, and a missing key reads as "<missing>", so one
        // string comparison covers both cases.
        return ProfileFile::load(folder() + file)
            .value_or(ProfileFile{})
            .value(cvmixer::SimulationFile::kSection, key)
            .value_or(QStringLiteral("<missing>"));
    }
};

} // namespace

TEST(SimulationFiles, recordOneFilePerMixerWithItsKeys)
{
    Simulation s;
    s.system->mixers = {fakeCard(QStringLiteral("Card A")), fakeCard(QStringLiteral("Card B"))};
    // Card B loses the select list and its last destination and source, so its file must differ
    // from Card A's.
    s.system->mixers[1].controls.remove(7);
    s.system->mixers[1].destinations.removeLast();
    s.system->mixers[1].sources.removeLast();
    // Control 4 of Card A gets distinct channel values, so the file's left and right keys can be
    // told apart.
    s.system->mixers[0].controls[4].values = {1000, 2000};
    auto mixer = s.load();
    ASSERT_TRUE(mixer->SaveSoundCardInformationToFile());
    EXPECT_TRUE(s.errors.isEmpty());

    // Sorting by name makes the order of the two files fixed.
    const QStringList files = QDir(s.folder()).entryList({QStringLiteral("*.cvm")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"Card A(Unknown OS).cvm", "Card B(Unknown OS).cvm"}));
    const QString a = files.value(0);
    EXPECT_EQ(s.key(a, QStringLiteral("szPname")), QStringLiteral("Card A"));
    EXPECT_EQ(s.key(a, QStringLiteral("cDestinations")), QStringLiteral("2"));
    EXPECT_EQ(s.key(a, QStringLiteral("wMid")), QStringLiteral("2"));
    EXPECT_EQ(s.key(a, QStringLiteral("Operating System")), QStringLiteral("Unknown OS"));
    EXPECT_EQ(s.key(a, QStringLiteral("Destination1.szName")), QStringLiteral("Recording"));
    EXPECT_EQ(s.key(a, QStringLiteral("Destination0.cConnections")), QStringLiteral("3"));
    EXPECT_EQ(s.key(a, QStringLiteral("NumberOfControlsFound")), QStringLiteral("7"));
    EXPECT_EQ(s.key(a, QStringLiteral("FinalMixerInfo.ControlType1")), QString::number(0x50030001));
    EXPECT_EQ(s.key(a, QStringLiteral("FinalMixerInfo.DeviceControlID4")), QStringLiteral("4"));
    EXPECT_EQ(s.key(a, QStringLiteral("FinalMixerInfo.LeftChannelValue4")), QStringLiteral("1000"));
    EXPECT_EQ(s.key(a, QStringLiteral("FinalMixerInfo.RightChannelValue4")), QStringLiteral("2000"));
    EXPECT_EQ(s.key(a, QStringLiteral("FinalMixerInfo.DeviceDestinationLong7")), QStringLiteral("2"));
    // The select list, control 7, has no recorded channel values.
    EXPECT_EQ(s.key(a, QStringLiteral("FinalMixerInfo.LeftChannelValue7")), QStringLiteral("<missing>"));
    // Card B's file holds only Card B's six controls.
    EXPECT_EQ(s.key(files.value(1), QStringLiteral("NumberOfControlsFound")), QStringLiteral("6"));
    // Controls in Card B's file record mixer 1 as the mixer they belong to.
    EXPECT_EQ(s.key(files.value(1), QStringLiteral("FinalMixerInfo.MixerBeingUsedAsLong1")), QStringLiteral("1"));

    // The file's raw form: one section, CR LF lines, keys in the order written.
    QFile raw(s.folder() + a);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("[CvMixer2.0.1]\r\nCreationOfTheSimulationFile="));
    // An empty target name is written as one blank (which reads back as empty).
    EXPECT_TRUE(bytes.contains("\r\nDestination0.Target.szPname= \r\n"));
}

TEST(SimulationFiles, replayRecordedMixersWithValuesInMemory)
{
    Simulation s;
    s.system->mixers = {fakeCard(QStringLiteral("Card A"))};
    s.system->mixers[0].controls[1].values = {30000, 31000};
    ASSERT_TRUE(s.load()->SaveSoundCardInformationToFile());

    // With the mixers gone, anything loaded from here on can only come from the recorded files.
    s.system->mixers.clear();  // the simulation needs no mixer
    auto first = s.load();
    // The marker is written here, but only mixers loaded after it exists run in simulation.
    EXPECT_FALSE(first->EnableSoundCardsSimulationFunctions(true));
    EXPECT_TRUE(QFile::exists(first->markerFile()));
    s.errors.clear();
    auto mixer = s.load();
    auto other = s.load();
    ASSERT_TRUE(mixer->simulationMode());
    EXPECT_EQ(mixer->GetNumberOfMixers(), 1);
    // Together, the two loads raise code 6 only once.
    EXPECT_EQ(s.errors, QStringList{"6"});  // the notice

    QString name, manufacturer, destination;
    int handle = -1;
    ASSERT_TRUE(mixer->GetMixerDescription(0, name, handle, manufacturer));
    EXPECT_EQ(name, QStringLiteral("Card A"));
    // A simulated mixer reports handle 0.
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(manufacturer, QStringLiteral("Creative Labs, Inc"));
    ASSERT_TRUE(mixer->GetMixerDestinationsInfo(0, 1, destination));
    EXPECT_EQ(destination, QStringLiteral("Recording"));

    QStringList names, shortNames, lineNames, lineShortNames;
    QList<int> ids, lineIds, maxima, minima, types, items;
    ASSERT_TRUE(mixer->GetLineControlInfo(0, 0, names, shortNames, ids, lineIds, maxima, minima, types, items,
                                          lineNames, lineShortNames));
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(lineNames.at(2), QStringLiteral("Wave"));
    EXPECT_EQ(types.at(0), 0x50030001);

    int left = 0, right = 0;
    ASSERT_TRUE(mixer->GetVolume(0, 1, 0, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(30000, 31000));
    // The write changes only the values held in memory, and a second instance reads the same
    // values.
    ASSERT_TRUE(mixer->SetVolume(0, 1, 49160, 49159, 0, 0));
    ASSERT_TRUE(mixer->GetVolume(0, 1, 0, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(49160, 49159));
    // Every control instance of the process shares the simulated values.
    ASSERT_TRUE(other->GetVolume(0, 1, 0, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(49160, 49159));
    // Items and identifiers outside the recorded ones are refused.
    s.errors.clear();
    // Unknown identifier 99 is refused with code 7; item 9 and mixer 4 are refused on read with
    // code 8 each.
    EXPECT_FALSE(mixer->SetVolume(0, 99, 1, 1, 0, 0));
    EXPECT_FALSE(mixer->GetVolume(0, 1, 0, 9, left, right));
    EXPECT_FALSE(mixer->GetVolume(4, 1, 0, 0, left, right));
    EXPECT_EQ(s.errors, (QStringList{"7", "8", "8"}));

    // A reload reads the recorded value again; the files were not rewritten.
    auto reloaded = s.load();
    ASSERT_TRUE(reloaded->GetVolume(0, 1, 0, 0, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(30000, 31000));

    // Writing the files while simulating shows the message and writes nothing.
    s.errors.clear();
    const QStringList before = QDir(s.folder()).entryList(QDir::Files, QDir::Name);
    // While simulating, saving is refused: the message asking to turn simulation off is shown,
    // code 22 is raised, and the folder is left unchanged.
    EXPECT_FALSE(reloaded->SaveSoundCardInformationToFile());
    EXPECT_EQ(s.messages, QStringList{CvMixer::kDisableSimulationMessage});
    EXPECT_EQ(s.errors, QStringList{"22"});
    EXPECT_EQ(QDir(s.folder()).entryList(QDir::Files, QDir::Name), before);

    // Turning simulation off removes the marker, so the next load uses the fake system again.
    EXPECT_FALSE(reloaded->EnableSoundCardsSimulationFunctions(false));
    EXPECT_FALSE(QFile::exists(reloaded->markerFile()));
    EXPECT_FALSE(s.load()->simulationMode());
}

TEST(SimulationFiles, simulationWithoutFilesHasNoMixers)
{
    Simulation s;
    // Simulation is switched on while no files were ever recorded, so the next load finds no
    // mixers and raises code 4.
    s.load()->EnableSoundCardsSimulationFunctions(true);
    s.errors.clear();
    auto mixer = s.load();
    EXPECT_TRUE(mixer->simulationMode());
    EXPECT_EQ(s.errors, QStringList{"4"});
    EXPECT_FALSE(mixer->CheckMixers());
}

TEST(SimulationFiles, markerNamesTheFolderAndWritingNeedsAMixer)
{
    Simulation s;
    QTemporaryDir elsewhere;
    auto mixer = s.load();
    // Loading with no mixers raises code 3, and saving then fails with code 16.
    EXPECT_EQ(s.errors, QStringList{"3"});
    s.errors.clear();
    EXPECT_FALSE(mixer->SaveSoundCardInformationToFile());
    EXPECT_EQ(s.errors, QStringList{"16"});

    // The marker holds the folder's path as plain text; blanks around it do not count.
    s.system->mixers = {fakeCard(QStringLiteral("Card A"))};
    {
        QFile marker(mixer->markerFile());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        // The blanks around the path are ignored, and simulationFolder() returns the path with a
        // trailing '/'.
        marker.write("  " + elsewhere.path().toLocal8Bit() + "  ");
    }
    EXPECT_EQ(mixer->simulationFolder(), elsewhere.path() + QLatin1Char('/'));
    // The marker is removed so that the next load records from the fake card and not from the
    // other folder.
    QFile::remove(mixer->markerFile());
    mixer = s.load();
    ASSERT_TRUE(mixer->SaveSoundCardInformationToFile());
    // The copy has a different name and an upper-case extension, yet the simulated load still
    // finds a mixer in it.
    QFile::copy(s.folder() + QStringLiteral("Card A(Unknown OS).cvm"),
                elsewhere.filePath(QStringLiteral("recorded.CVM")));
    {
        QFile marker(mixer->markerFile());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(elsewhere.path().toLocal8Bit());
    }
    mixer = s.load();
    ASSERT_TRUE(mixer->simulationMode());
    EXPECT_TRUE(mixer->CheckMixers());
}

TEST(SimulationFiles, readingADamagedFileNeverFails)
{
    // Missing keys read as empty and numbers as 0; counts are not trusted blindly.
    const auto mixer = cvmixer::SimulationFile::read(ProfileFile::fromBytes(
        "[CvMixer2.0.1]\r\ncDestinations=9999999\r\nNumberOfControlsFound=2\r\n"
        "FinalMixerInfo.ControlType1=&H50030001\r\nFinalMixerInfo.lMaximum2=abc\r\n"), 3);
    EXPECT_EQ(mixer.caps.name, QString());
    EXPECT_EQ(mixer.destinations.size(), 1024);
    ASSERT_EQ(mixer.controls.size(), 2);
    EXPECT_EQ(mixer.controls.at(0).controlType, 0x50030001u);
    EXPECT_EQ(mixer.controls.at(0).mixer, 3);
    EXPECT_EQ(mixer.controls.at(1).maximum, 0);
    // The file name is trimmed, its '/' becomes '_', and the system name is added in brackets
    // before .cvm.
    EXPECT_EQ(cvmixer::SimulationFile::fileName(QStringLiteral(" a/b "), QStringLiteral("Unknown OS")),
              QStringLiteral("a_b(Unknown OS).cvm"));
}

TEST(SimulationFiles, aFolderThatCannotBeMadeGivesErrorTwentyOne)
{
    auto system = std::make_shared<FakeSystem>();
    system->mixers = {fakeCard()};
    CvMixer::Options options;
    options.makeApi = [system] { return std::make_unique<FakeMixerApi>(system); };
    // A folder under /proc cannot be created, so both saving and switching simulation on fail.
    options.dataFolder = QStringLiteral("/proc/cvmixer-cannot-exist");
    QTemporaryDir settings;
    options.settingsFile = settings.filePath(QStringLiteral("cvmixer.conf"));
    CvMixer mixer(options);
    QStringList errors;
    QObject::connect(&mixer, &CvMixer::ReturnError,
                     [&](int code, const QString& text) { errors.append(QString::number(code) + text); });
    mixer.Load();
    EXPECT_FALSE(mixer.SaveSoundCardInformationToFile());
    EXPECT_EQ(errors, QStringList{"21Unable to create the default temporary path to the simulation files "
                                  "'c:\\cvmixer' "});
    // Switching simulation on cannot make the folder either: error 5, no marker.
    errors.clear();
    EXPECT_FALSE(mixer.EnableSoundCardsSimulationFunctions(true));
    EXPECT_EQ(errors, QStringList{"5The folder passed to the simulation function is invalid"});
    EXPECT_FALSE(QFile::exists(mixer.markerFile()));
}
