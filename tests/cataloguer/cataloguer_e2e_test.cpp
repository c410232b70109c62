/*
 * Runs the built cataloguer binary with /AUTORUN against temporary stations and checks what it
 * writes and how it exits. It exits 0 when every catalogue directory was built, and 1 with a
 * message and a log line when player.ini is missing. It exits 3 when a directory was missing or a
 * file could not be decoded, yet readable directories still get their catalogues. One test first
 * builds a station with the demo script, and another checks that standard error repeats only this
 * run's log lines.
 */
#include "cataloguer_test_support.h"
#include "program_run.h"
#include "temp_station.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

ProgramRun runCataloguer(const QStringList& arguments, const QString& workingDirectory)
{
    // runProgram starts the binary at the path fixed at build time and hands back its exit code
    // and its captured output streams.
    return runProgram(QStringLiteral(CATALOGUER_BINARY), arguments, workingDirectory);
}

} // namespace

TEST(CataloguerUnattended, BuildsEveryCatalogueDirectoryAndExits)
{
    TempStation station;
    station.write("music/Show.prg", "x");
    station.write("music/Talk/Rundown.mac", "x");
    station.write("more/Next.prg", "x");
    station.write("player.ini", crlf({"SONG_SEARCH_DIRECTORY=music", "SONG_SEARCH_DIRECTORY=*more/"}));
    // The switch is accepted in either case, and each run prints the same finished line.
    for (const char* switchText : {"/AUTORUN", "/autorun"}) {
        // The working directory is /, so music and *more/ can only have been found under the path
        // given with --station.
        const ProgramRun run = runCataloguer({"--station", station.path(), switchText}, QStringLiteral("/"));
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, "Finished updating (1) files\n");
    }
    // Files in a subfolder go into the parent directory's catalogue, with the subfolder as their
    // category.
    EXPECT_EQ(station.read("music/catalog.zarvo").count("\r\nFNAME="), 2);
    EXPECT_TRUE(station.read("music/catalog.zarvo").contains("CATAGORY=Talk\\   \r\nFNAME=Rundown.mac\r\n"));
    // A .prg file holding a single byte is listed with a zero duration.
    EXPECT_TRUE(station.read("more/catalog.zarvo").contains("FNAME=Next.prg\r\nDURATION=00:00:00\r\n"));
    // The RTF listing is written beside the catalogue.
    EXPECT_TRUE(station.exists("music/catalog.rtf"));
}

TEST(CataloguerUnattended, WithoutPlayerIniItStopsWithoutWaitingForAnyone)
{
    TempStation station;
    // Without --station the working directory is taken as the station, so the log and the named
    // player.ini are under it.
    const ProgramRun run = runCataloguer({"/AutoRun"}, station.path());
    EXPECT_EQ(run.exitCode, 1);
    // The message stays as it is; the line after it names the file looked for and the
    // command that makes a station.
    EXPECT_EQ(run.err, "Can't Find Player.ini Can't Start\nCataloguer: no " + station.file("player.ini").toUtf8() +
                           "; make a station with: zarvo-new-station DIR [MUSIC_DIR]\n");
    const QByteArray log = station.read("Errors Encountered Cataloguer.txt");
    EXPECT_TRUE(log.endsWith(" --> Sub Form_Load() Can't Find Player.ini Can't Start  53\r\n")) << log.constData();
}

TEST(CataloguerUnattended, CataloguesEveryKindOfFileTheDemoStationMakes)
{
    TempStation station;
    QProcess make;
    make.start(QStringLiteral("bash"),
               {QStringLiteral(ZARVO_TEST_SOURCE_DIR "/scripts/make-demo-station.sh"), station.path()});
    // The script gets two minutes, and a station that fails to build stops the test before the
    // cataloguer runs.
    ASSERT_TRUE(make.waitForFinished(120000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().constData();
    // The install script brings ffmpeg, so a missing Ogg track is a fault of the demo script.
    ASSERT_TRUE(station.exists("music/Talk/Traffic Bed.ogg")) << make.readAllStandardError().constData();

    const ProgramRun run = runCataloguer({"--station", station.path(), "/AUTORUN"}, station.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray catalogue = station.read("music/catalog.zarvo");
    for (const char* file : {"FNAME=Weather Bed.wav\r\n", "FNAME=Night Drive.mp3\r\n", "FNAME=Traffic Bed.ogg\r\n"})
        EXPECT_TRUE(catalogue.contains(file)) << file;
}

TEST(CataloguerUnattended, WhatTheRunLogsReachesTheStandardErrorToo)
{
    TempStation station;
    // A line from an earlier run is first in the log, so only what follows it belongs to this run.
    station.write("Errors Encountered Cataloguer.txt", "01/01/2026 00:00:00 --> An earlier run's line  5\r\n");
    station.write("music/Show.prg", "x");
    station.write("player.ini", crlf({"SONG_SEARCH_DIRECTORY=music", "SONG_SEARCH_DIRECTORY=gone"}));
    const ProgramRun run = runCataloguer({"--station", station.path(), "/AUTORUN"}, station.path());
    EXPECT_EQ(run.exitCode, 3) << "a catalogue directory was missing";
    const QList<QByteArray> logged = station.read("Errors Encountered Cataloguer.txt").split('\n');
    // At least three pieces are needed: the earlier line, one new line and the empty piece after
    // the final newline.
    ASSERT_GE(logged.size(), 3) << "the missing directory was not logged";
    QByteArray thisRun;
    // Starting at 1 skips the earlier line. Each CR is dropped and a newline is added back only
    // for non-empty pieces, so the trailing empty piece adds nothing.
    for (qsizetype i = 1; i < logged.size(); ++i)
        thisRun += logged[i].chopped(logged[i].endsWith('\r') ? 1 : 0) + (logged[i].isEmpty() ? "" : "\n");
    EXPECT_EQ(run.err, thisRun);
    EXPECT_FALSE(run.err.contains("earlier run"));
}

// A timer that runs the build nightly records a failure when the build could not do
// all of its work; the catalogues it could write are written all the same.
TEST(CataloguerUnattended, ABuildThatLoggedAnErrorOrMissedADirectoryEndsWithStatusThree)
{
    struct Case
    {
        const char* what;
        QByteArray settings;
        const char* file;
        const char* logged;
    };
    // Where no file is written, more does not exist and must get no catalogue. Where one is, more
    // is still catalogued even though music is missing or its one file fails to decode.
    const Case cases[] = {
        {"the only music folder is missing", crlf({"SONG_SEARCH_DIRECTORY=music"}), nullptr, "Path not found"},
        {"one of two music folders is missing", crlf({"SONG_SEARCH_DIRECTORY=more", "SONG_SEARCH_DIRECTORY=music"}),
         "more/Show.prg", "Path not found"},
        {"a file no decoder opens", crlf({"SONG_SEARCH_DIRECTORY=more", "PLAYABLE_EXTENSION=wav",
                                          "PLAYABLE_EXTENSION=prg"}),
         "more/Broken.wav", "No decoder can open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStation station;
        station.write("player.ini", c.settings);
        if (c.file)
            station.write(c.file, "not audio");
        const ProgramRun run = runCataloguer({"--station", station.path(), "/AUTORUN"}, station.path());
        EXPECT_EQ(run.exitCode, 3) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.logged)) << run.err.constData();
        // Even a build with errors prints its finished line.
        EXPECT_TRUE(run.out.startsWith("Finished updating (")) << run.out.constData();
        EXPECT_EQ(station.exists("more/catalog.zarvo"), c.file != nullptr) << "a readable folder still gets its catalogue";
    }
}
