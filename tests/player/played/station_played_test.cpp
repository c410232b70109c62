/*
 * Runs a whole Station on a temporary directory with a manual clock. Start-up rebuilds the played
 * list from Current_Played_Log.log and marks the listed catalogue entries played, and later plays
 * mark them too. The twice-ticking timer rewrites the log. The players' start-of-track hook
 * records a play.
 */
#include "../catalogue/catalogue_files.h"

#include "common/day_number.h"
#include "common/text_file.h"
#include "player/core/station.h"
#include "player/played/played_report.h"
#include "player/players/players.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(StationPlayed, StartUpRebuildsThePlayedListOnceTheCatalogueIsInAndTheMinuteRewritesTheLog)
{
    CatalogueStation dir;
    dir.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}, {"Rock\\", "b.mp3"}}));
    dir.write("player.ini", ("SONG_SEARCH_DIRECTORY=" + dir.directory(0) + "\r\n").toUtf8());
    const QDateTime now(QDate(2026, 12, 12), QTime(9, 0));
    // One log line from ten minutes ago and one from three days ago; only the recent one is inside
    // the kept window.
    const QString recent = played_report::dayNumberText(dayNumberFromDateTime(now.addSecs(-600))) + "=Rock\\a.mp3";
    const QString old = played_report::dayNumberText(dayNumberFromDateTime(now.addDays(-3))) + "=Rock\\b.mp3";
    dir.write("Current_Played_Log.log", encodeTextLines({old, recent}));

    ManualClock clock{now};
    Station station(dir.path(), clock);
    int replaced = 0;
    QObject::connect(&station.catalogue(), &CatalogueService::catalogueReplaced, [&] { ++replaced; });
    station.Form_Load();
    // The played list is rebuilt once the catalogue has been replaced, which may happen after
    // Form_Load returns, so the test waits for that signal.
    ASSERT_TRUE(waitUntil([&] { return replaced == 1; }));

    const PlayedListModel& list = station.playedMaterial().played_songs_list();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.rows()[0].file, QStringLiteral("Rock\\a.mp3"));
    // The test takes entry 2 as a.mp3 and entry 3 as b.mp3; only the played one is marked.
    EXPECT_TRUE(station.catalogue().catalogue().entry(2).played);
    EXPECT_FALSE(station.catalogue().catalogue().entry(3).played);
    EXPECT_EQ(station.window().splashProgressText(), QStringLiteral("Checking off used songs->2"));

    // A play, then the once-a-minute housekeeping (two ticks of half a minute).
    station.playedMaterial().write_to_played_file("Rock\\b.mp3", "", false, 180);
    // A play marks its catalogue entry at once, without waiting for the housekeeping.
    EXPECT_TRUE(station.catalogue().catalogue().entry(3).played);
    station.reload_catalog_timer_Timer();
    station.reload_catalog_timer_Timer();
    // After the rewrite the log holds the recent line and the new play, and the three-day-old line
    // is gone.
    EXPECT_EQ(readTextLines(dir.file("Current_Played_Log.log")).value_or(QStringList{}).size(), 2);
    EXPECT_FALSE(readTextLines(dir.file("Current_Played_Log.log")).value_or(QStringList{}).contains(old));
}

TEST(StationPlayed, TheStartOfAPlayerTrackIsRecorded)
{
    CatalogueStation dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    Station station(dir.path(), clock);
    ASSERT_TRUE(station.players().hooks().writeToPlayedFile);
    // The hook takes the file, catalogue number, sponsor flag and length in seconds, the same
    // values write_to_played_file takes.
    station.players().hooks().writeToPlayedFile({"Ads\\spot.mp3", "12", true, 30});
    ASSERT_EQ(station.playedMaterial().played_songs_list().rowCount(), 1);
    EXPECT_EQ(station.playedMaterial().played_songs_list().rows()[0].file, QStringLiteral("Ads\\spot.mp3"));
    EXPECT_TRUE(dir.read("Played_Sponsorship_12-12-26.csv").endsWith("        12 , Ads\\spot.mp3\r\n"));
    // Recording this sponsor play leaves the sponsorship time played at zero.
    EXPECT_EQ(station.players().hooks().sponsorshipTimePlayed(), 0);
}
