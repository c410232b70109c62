/*
 * Runs CatalogueBuilder::Update_catalogue over a temporary station tree and compares what it
 * writes byte for byte with text built here. The outputs are each file's information file (.ain),
 * the catalogue catalog.zarvo, the listing and the error log. Ain holds each field's expected text
 * and renders the CRLF lines in file order, and record wraps one in the catalogue's CATAGORY/FNAME
 * framing. The fake probe maps file names to seconds and records which names were asked, showing
 * which files were measured. Tests cover a first build, a repeat that keeps edits, a settings
 * change, regeneration, a missing probe, unopenable files and directories, a link loop, and a
 * longer file pattern.
 */
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/catalogue_listing.h"
#include "cataloguer/category_settings.h"

#include "cataloguer_test_support.h"
#include "fake_duration_probe.h"
#include "temp_station.h"

#include "common/clock.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zarvo;
using namespace zarvo::cataloguer;

namespace {

// Initialised by position, so lists such as kRockSong fill fields in declaration order, from
// duration through spons. The defaults are a 200 s file under the built-in settings.
struct Ain
{
    const char* duration = "00:03:20";
    // One value fills both FADE IN and FADE OUT; talk likewise fills TALK IN and TALK OUT.
    const char* fade = "4";
    const char* catalogNo = "----";
    const char* volume = "100";
    const char* talk = "2";
    const char* textColour = "-2147483640";
    const char* colour = "-2147483643";
    const char* songName = "";
    const char* artist = "";
    const char* timesPerDay = ".001";
    const char* spons = "0";

    QByteArray bytes() const
    {
        // Lines are joined with CRLF, given a final CRLF and encoded as Latin-1.
        return lines().join("\r\n").toLatin1() + "\r\n";
    }

    QStringList lines() const
    {
        // VERSION is fixed at V2.2, and ADDITIONAL INFO, COMPOSER, SONG PACE, CD NUMBER and ALBUM
        // are always empty here.
        return {QStringLiteral("DURATION=") + duration, QStringLiteral("FADE IN=") + fade,
                QStringLiteral("FADE OUT=") + fade,     QStringLiteral("CATALOG NO=") + catalogNo,
                QStringLiteral("VERSION=V2.2"),         QStringLiteral("VOLUME=") + volume,
                QStringLiteral("TALK IN=") + talk,      QStringLiteral("TALK OUT=") + talk,
                QStringLiteral("COLOUR TEXT=") + textColour, QStringLiteral("COLOUR=") + colour,
                QStringLiteral("ADDITIONAL INFO="),     QStringLiteral("SONG NAME=") + songName,
                QStringLiteral("ARTIST=") + artist,     QStringLiteral("COMPOSER="),
                QStringLiteral("NO. TIMES PER DAY=") + timesPerDay, QStringLiteral("SONG PACE="),
                QStringLiteral("CD NUMBER="),           QStringLiteral("ALBUM="),
                QStringLiteral("SPONS AD=") + spons};
    }
};

QByteArray record(const char* category, const char* fileName, const QByteArray& ain)
{
    // The category is followed by three blanks; one extra CRLF after the .ain text ends the
    // record.
    return QByteArray("CATAGORY=") + category + "   \r\nFNAME=" + fileName + "\r\n" + ain + "\r\n";
}

const Ain kDefault200{};              // 200 s under the built-in defaults
// All zeros: expected for a .prg file and reused for files with no measured length.
const Ain kProgram{"00:00:00", "0", "----", "100", "0"};
// Rock's settings on a 61.5 s file, shown as 00:01:02. A cross-fade of 90% leaves a 10% fade,
// 6.15, and talk is 1%, .615000000000001. The name pattern gives song "0123 Song", artist "Band"
// and catalogue number 123. Volume 80, colours 0 and 255, 4 times a day and sponsorship 1 come
// from category.csf.
const Ain kRockSong{"00:01:02", "6.15", "123", "80", ".615000000000001", " 0", " 255", "0123 Song", "Band", "4", "1"};
const Ain kRockBallad{"00:03:20", "20", "----", "80", "2", " 0", " 255", "", "", "4", "1"};

} // namespace

// A tree with settings in Rock\ only (inherited by Rock\Slow\), a program file, an
// empty information file, a four-letter extension and a name Windows-1252 cannot hold.
class CatalogueBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // root ends in "/", so removing it turns processed paths into relative ones.
        root = station.path() + "music/";
        station.write("music/Intro.wav", "x");
        station.write("music/Show.prg", "x");
        station.write("music/Jazz/Song.mp3", "x");
        station.write("music/Jazz/Odd.mpeg", "x");
        station.write("music/Jazz/notes.txt", "x");
        station.write("music/Rock/0123 Song -(Band).mp3", "x");
        station.write("music/Rock/Slow/Ballad.mp3", "x");
        station.write("music/Rock/Slow/Empty.mp3", "x");
        station.write("music/Rock/Slow/Empty.ain", "");
        // Ω has no Windows-1252 code, so this file is logged and gets no record.
        station.write(QString::fromUtf8("music/Rock/\u03a9mega.mp3"), "x");
        station.write("music/Rock/category.csf",
                      crlf({"CHECK_FOR_CAT_NO=1", "COLOUR_LIST=AIN Default Background colour= 255",
                            "COLOUR_LIST=AIN Default Foreground colour= 0", "DEFAULT_CROSS_FADE_PERCENT=90",
                            "DEFAULT_VOLUME=80", "NUMBER_OF_TIMES_PER_DAY=4", "PAID_SPONORSHIP=1",
                            "EXIST_FILENAME_FORMAT=<*SONG_NAME*> -(<*ARTIST*>)"}));
        config.catalogueDirectories = {root};
    }

    QByteArray expectedCatalogue(const Ain& rockSong, const Ain& ballad) const
    {
        // Expected record order is the root files, then Jazz, Rock and Rock\Slow\. Odd.mpeg,
        // notes.txt, Empty.mp3 and Ωmega.mp3 have none.
        return "VERSION 1.0\r\n" + record("", "Intro.wav", kDefault200.bytes()) +
               record("", "Show.prg", kProgram.bytes()) + record("Jazz\\", "Song.mp3", kDefault200.bytes()) +
               record("Rock\\", "0123 Song -(Band).mp3", rockSong.bytes()) +
               record("Rock\\Slow\\", "Ballad.mp3", ballad.bytes());
    }

    TempStation station;
    QString root;
    CataloguerConfig config;
    // Show.prg and Empty.mp3 are absent from the map; asking for them would show up in
    // probe.asked.
    FakeDurationProbe probe{{{"Intro.wav", 200}, {"Song.mp3", 200}, {"0123 Song -(Band).mp3", 61.5}, {"Ballad.mp3", 200}}};
    ErrorLog log = testErrorLog(station.file("Errors Encountered Cataloguer.txt"));
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
};

TEST_F(CatalogueBuilderTest, FirstBuildWritesInformationFilesAndTheCatalogue)
{
    CatalogueBuilder builder(config, &probe, log, clock);
    const CatalogueBuildResult result = builder.Update_catalogue();

    EXPECT_EQ(station.read("music/Intro.ain"), kDefault200.bytes());
    EXPECT_EQ(station.read("music/Show.ain"), kProgram.bytes());
    EXPECT_EQ(station.read("music/Jazz/Song.ain"), kDefault200.bytes());
    EXPECT_EQ(station.read("music/Rock/0123 Song -(Band).ain"), kRockSong.bytes());
    EXPECT_EQ(station.read("music/Rock/Slow/Ballad.ain"), kRockBallad.bytes());
    EXPECT_EQ(station.read("music/Rock/Slow/Empty.ain"), QByteArray()) << "an empty file is left as it is";
    EXPECT_FALSE(station.exists("music/Jazz/Odd.ain"));
    EXPECT_FALSE(station.exists("music/Jazz/Odd..ain"));
    EXPECT_EQ(station.read("music/catalog.zarvo"), expectedCatalogue(kRockSong, kRockBallad));

    // Five records: Intro, Show, Song, the Rock song and Ballad.
    EXPECT_EQ(result.work_count, 5) << "the records written";
    QStringList processed = result.processed;
    processed.replaceInStrings(root, QString());
    EXPECT_EQ(processed, QStringList({"Intro.wav", "Show.prg", "Jazz/Song.mp3", "Rock/0123 Song -(Band).mp3",
                                      "Rock/Slow/Ballad.mp3"}));
    // Show.prg is not measured, and Empty.mp3 is not either because its existing .ain is kept.
    EXPECT_EQ(probe.asked, QStringList({"Intro.wav", "Song.mp3", "0123 Song -(Band).mp3", "Ballad.mp3"}));
    const QByteArray errors = station.read("Errors Encountered Cataloguer.txt");
    EXPECT_TRUE(errors.contains("12/12/2026 09:00:00 --> Sub update_files() File name cannot be stored in Windows-1252"));
    // The built-in pattern keeps the three-letter rule, and says so of the file it leaves out.
    EXPECT_TRUE(errors.contains(("Sub update_files() Left out of the catalogue: " + station.file("music/Jazz/Odd.mpeg"))
                                    .toUtf8()))
        << errors.toStdString();
    // Exactly two log lines: the Windows-1252 one and the Odd.mpeg one.
    EXPECT_EQ(errors.count("\r\n"), 2);
    // The listing made from the records in memory is the listing of the catalogue written.
    EXPECT_EQ(station.read("music/catalog.rtf"), catalogueListing(station.read("music/catalog.zarvo"), clock.now()));
}

TEST_F(CatalogueBuilderTest, SecondBuildLeavesInformationFilesAloneAndCopiesTheirText)
{
    CatalogueBuilder builder(config, &probe, log, clock);
    builder.Update_catalogue();
    probe.asked.clear();
    // an operator's edit is carried into the catalogue as written
    Ain edited = kDefault200;
    edited.artist = "Hand Edited";
    station.write("music/Jazz/Song.ain", edited.bytes());
    // The modification time shows whether the second build rewrote an existing .ain.
    const QDateTime before = QFileInfo(station.file("music/Intro.ain")).lastModified();

    const CatalogueBuildResult second = builder.Update_catalogue();
    EXPECT_TRUE(second.processed.isEmpty());
    EXPECT_TRUE(probe.asked.isEmpty());
    EXPECT_EQ(QFileInfo(station.file("music/Intro.ain")).lastModified(), before);
    EXPECT_EQ(station.read("music/Rock/0123 Song -(Band).ain"), kRockSong.bytes());
    QByteArray expected = expectedCatalogue(kRockSong, kRockBallad);
    // The catalogue takes Song's record from its edited .ain, so the second build reads
    // information files instead of regenerating them.
    expected.replace(record("Jazz\\", "Song.mp3", kDefault200.bytes()), record("Jazz\\", "Song.mp3", edited.bytes()));
    EXPECT_EQ(station.read("music/catalog.zarvo"), expected);
}

TEST_F(CatalogueBuilderTest, ChangedCategoryColourRewritesItsInformationFiles)
{
    CatalogueBuilder builder(config, &probe, log, clock);
    builder.Update_catalogue();
    CategorySettings rock = Read_settings(station.file("music/Rock/category.csf"), log);
    rock.backgroundColour = 65280;
    ASSERT_TRUE(Save_settings(station.file("music/Rock/category.csf"), rock, log));

    builder.Update_catalogue();
    // rewritten from the panel: numbers read back carry their leading blank
    const Ain rewritten{"00:01:02", " 6.15", "123", " 80", " .615000000000001", " 0", " 65280", "0123 Song", "Band", " 4", "1"};
    QByteArray expectedSong = rewritten.bytes();
    // Rewritten files also carry " 0" in SONG PACE, which the first build left empty.
    expectedSong.replace("SONG PACE=", "SONG PACE= 0");
    EXPECT_EQ(station.read("music/Rock/0123 Song -(Band).ain"), expectedSong);
    EXPECT_TRUE(station.read("music/Rock/Slow/Ballad.ain").contains("\r\nCOLOUR= 65280\r\n"));
    EXPECT_EQ(station.read("music/Intro.ain"), kDefault200.bytes()) << "other categories are untouched";
    EXPECT_TRUE(station.read("music/catalog.zarvo").contains(record("Rock\\", "0123 Song -(Band).mp3", expectedSong)));
}

TEST_F(CatalogueBuilderTest, RegenerateEveryRunMeasuresAgain)
{
    // REGEN_SETTING_3=1 remeasures Jazz files on each build. TALK_TIME_PERCENT=98 leaves 2% of 200
    // s, hence TALK IN=4.
    station.write("music/Jazz/category.csf", crlf({"REGEN_SETTING_3=1", "TALK_TIME_PERCENT=98"}));
    CatalogueBuilder builder(config, &probe, log, clock);
    builder.Update_catalogue();
    probe.asked.clear();
    const CatalogueBuildResult second = builder.Update_catalogue();
    EXPECT_EQ(probe.asked, QStringList({"Song.mp3"}));
    EXPECT_EQ(second.processed, QStringList({root + "Jazz/Song.mp3"}));
    EXPECT_TRUE(station.read("music/Jazz/Song.ain").contains("\r\nTALK IN=4\r\n"));
}

TEST_F(CatalogueBuilderTest, WithoutAnAudioComponentNewAudioFilesWaitAndTheLogSaysWhy)
{
    // Without a probe, Show.prg still gets its .ain and record; audio files get neither until a
    // later build can measure them.
    CatalogueBuilder builder(config, nullptr, log, clock);
    builder.Update_catalogue();
    EXPECT_TRUE(station.exists("music/Show.ain"));
    EXPECT_FALSE(station.exists("music/Intro.ain"));
    EXPECT_EQ(station.read("music/catalog.zarvo"), "VERSION 1.0\r\n" + record("", "Show.prg", kProgram.bytes()));
    EXPECT_TRUE(station.read("Errors Encountered Cataloguer.txt").contains("Durations cannot be measured"));
}

TEST_F(CatalogueBuilderTest, UnopenableFileGetsZeroDurationAndMissingDirectoryIsLogged)
{
    station.write("music/Jazz/Broken.wav", "not audio");
    // A directory that does not exist: only the existing one is counted in result.directories, and
    // no catalogue appears under the missing path.
    config.catalogueDirectories.append(station.path() + "gone/");
    CatalogueBuilder builder(config, &probe, log, clock);
    const CatalogueBuildResult result = builder.Update_catalogue();
    EXPECT_EQ(result.directories, 1);
    Ain zero = kProgram;
    // Broken.wav is absent from the probe's map, and its .ain carries the all-zero values of
    // kProgram.
    EXPECT_EQ(station.read("music/Jazz/Broken.ain"), zero.bytes());
    const QByteArray errors = station.read("Errors Encountered Cataloguer.txt");
    EXPECT_TRUE(errors.contains("Path not found"));
    // The zero length is not silent: the log names the file no decoder opened.
    EXPECT_TRUE(errors.contains(("No decoder can open " + station.file("music/Jazz/Broken.wav")).toUtf8()))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains("Show.prg")) << "files without audio are not measured";
    EXPECT_FALSE(station.exists("gone/catalog.zarvo"));
}

TEST_F(CatalogueBuilderTest, ALinkBackUpTheTreeIsWalkedOnce)
{
    // Rock/Slow/Loop points back to Rock; the result matches the plain build, so the linked
    // directory is not walked again.
    ASSERT_TRUE(QFile::link(root + "Rock", root + "Rock/Slow/Loop"));
    CatalogueBuilder builder(config, &probe, log, clock);
    const CatalogueBuildResult result = builder.Update_catalogue();
    EXPECT_EQ(result.work_count, 5);
    EXPECT_EQ(station.read("music/catalog.zarvo"), expectedCatalogue(kRockSong, kRockBallad));
}

TEST_F(CatalogueBuilderTest, AStationListingLongerExtensionsHasEveryListedFileCatalogued)
{
    // FLAC and Sun audio listed: every file of the pattern gets its information file
    // named by its extension, the four-letter one too; a listed file no decoder opens
    // is catalogued at 00:00:00 with one line naming it, and one that opens without a
    // length is named as well.
    station.write("music/Jazz/Take.flac", "x");
    station.write("music/Jazz/Bell.au", "x");
    station.write("music/Jazz/Broken.flac", "x");
    station.write("music/Jazz/Silent.au", "x");
    config.filePattern = QStringLiteral("*.wav;*.mp3;*.flac;*.au;*.prg");
    FakeDurationProbe formats{{{"Intro.wav", 200}, {"Song.mp3", 200}, {"0123 Song -(Band).mp3", 61.5},
                               {"Ballad.mp3", 200}, {"Take.flac", 200}, {"Bell.au", 200}, {"Silent.au", 0}}};
    CatalogueBuilder builder(config, &formats, log, clock);
    const CatalogueBuildResult result = builder.Update_catalogue();

    EXPECT_EQ(station.read("music/Jazz/Take.ain"), kDefault200.bytes());
    EXPECT_EQ(station.read("music/Jazz/Bell.ain"), kDefault200.bytes());
    const Ain zero = kProgram;
    EXPECT_EQ(station.read("music/Jazz/Broken.ain"), zero.bytes());
    EXPECT_EQ(station.read("music/Jazz/Silent.ain"), zero.bytes());
    // The .ain name replaces the whole four-letter extension, with no doubled dot left behind.
    EXPECT_FALSE(station.exists("music/Jazz/Take..ain"));
    const QByteArray catalogue = station.read("music/catalog.zarvo");
    for (const char* name : {"Take.flac", "Bell.au", "Broken.flac", "Silent.au"})
        EXPECT_TRUE(catalogue.contains(QByteArray("CATAGORY=Jazz\\   \r\nFNAME=") + name + "\r\n")) << name;
    // Intro, Show, Song, Bell, Broken, Silent, Take, the Rock song and the ballad.
    EXPECT_EQ(result.work_count, 9);

    const QByteArray errors = station.read("Errors Encountered Cataloguer.txt");
    EXPECT_EQ(errors.count(("No decoder can open " + station.file("music/Jazz/Broken.flac")).toUtf8()), 1);
    EXPECT_EQ(errors.count(("No length in " + station.file("music/Jazz/Silent.au")).toUtf8()), 1);
    // With the pattern given, nothing is reported as left out, unlike Odd.mpeg under the built-in
    // pattern.
    EXPECT_FALSE(errors.contains("Left out")) << errors.toStdString();
}
