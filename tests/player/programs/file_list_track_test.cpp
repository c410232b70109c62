/*
 * Checks fileListTrack, which turns one file picked from a directory into a track row. Audio files
 * are measured through the probe callback and get fade and talk points from percentages. .PRG
 * lists and .mac macros become program and script rows without any probe call. A null probe stands
 * for working off line and leaves the times at zero.
 */
#include "player/players/file_list_track.h"

#include "player/catalogue/catalogue_entry.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(FileListTrack, AudioFilesAreMeasuredAndGetTheDefaultPercentages)
{
    QString measured;
    const auto probe = [&](const QString& path) {
        measured = path;
        return 180.0;
    };
    const struct {
        double crossFade;
        double talk;
        double fadeOut;
        double talkPoints;
    } cases[] = {{97, 96, 5.4, 7.2}, {0, -1, 5.4, 3.6}, {90, 50, 18, 90}};
    for (const auto& c : cases) {
        // The directory is passed without a trailing slash; the measured path and the directory
        // field show that one is added.
        const FileListTrack t = fileListTrack("/st/music", "song.mp3", probe, c.crossFade, c.talk);
        EXPECT_EQ(measured, QStringLiteral("/st/music/song.mp3"));
        EXPECT_EQ(t.kind, FileListTrack::Kind::Audio);
        EXPECT_EQ(t.description, QStringLiteral("/st/music/song.mp3"));
        EXPECT_EQ(t.relative_path, QStringLiteral("song.mp3"));
        EXPECT_EQ(t.directory, QStringLiteral("/st/music/"));
        EXPECT_DOUBLE_EQ(t.duration, 180);
        EXPECT_DOUBLE_EQ(t.remaining, 180);
        EXPECT_NEAR(t.fade_out, c.fadeOut, 1e-9) << c.crossFade;
        EXPECT_NEAR(t.talk_in, c.talkPoints, 1e-9) << c.talk;
        EXPECT_NEAR(t.talk_out, c.talkPoints, 1e-9) << c.talk;
        EXPECT_EQ(t.status, QStringLiteral("Loaded"));
        EXPECT_EQ(t.catalog_no, QStringLiteral("----"));
        EXPECT_EQ(t.start_time, -99999);
        EXPECT_EQ(t.volume, 100);
        EXPECT_EQ(t.colour, kSystemWindowBackground);
        EXPECT_EQ(t.text_colour, kSystemWindowText);
    }
    // Working off line: nothing is measured.
    const FileListTrack offLine = fileListTrack("/st/music/", "song.mp3", nullptr, 97, 96);
    EXPECT_EQ(offLine.duration, 0);
    EXPECT_EQ(offLine.fade_out, 0);
}

TEST(FileListTrack, ListFilesBecomeProgramRowsAndMacrosScriptRows)
{
    int probes = 0;
    // The comma operator counts each call and still returns 10, so probes stays 0 only if neither
    // the list nor the macro file is measured.
    const auto probe = [&](const QString&) { return ++probes, 10.0; };
    const FileListTrack program = fileListTrack("/st/shows/", "Morning.PRG", probe, 97, 96);
    EXPECT_EQ(program.kind, FileListTrack::Kind::Program);
    EXPECT_EQ(program.description, QStringLiteral("<<--Program-->>Morning.PRG"));
    EXPECT_EQ(program.relative_path, QStringLiteral("Morning.PRG"));
    EXPECT_EQ(program.duration, 0);
    EXPECT_EQ(program.status, QStringLiteral("Loaded"));

    const FileListTrack macro = fileListTrack("/st/macros", "news.mac", probe, 97, 96);
    EXPECT_EQ(macro.kind, FileListTrack::Kind::Macro);
    EXPECT_EQ(macro.scriptText, QStringLiteral("<<--Script-->>*Run Macro*Filename*/st/macros/news.mac*"));
    EXPECT_EQ(probes, 0);
}
