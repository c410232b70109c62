/*
 * Runs a whole Station from a directory with its own player.ini. It covers start-up loading of the
 * configured catalogue directories and the report of a missing one and of absent recovery program
 * lists. It also covers the timed reload, and a catalogue browser following played marks and
 * program list loads. Each step that reads the catalogue first waits with waitUntil on a signal of
 * the catalogue service.
 */
#include "catalogue_files.h"

#include "player/catalogue/catalogue_browser.h"
#include "player/core/station.h"
#include "player/players/program_list_files.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(StationCatalogue, StartUpLoadsTheCatalogueDirectoriesOfTheSettings)
{
    CatalogueStation dir;
    dir.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}}));
    // One directory line holds a catalogue and the other names a directory that does not exist.
    // The missing one is reported while the load still completes.
    dir.write("player.ini", ("SONG_SEARCH_DIRECTORY=" + dir.directory(0) + "\r\nSONG_SEARCH_DIRECTORY=" +
                             dir.path() + "missing/\r\nRELOAD_CATALOG_INTERVAL=1\r\n")
                                .toUtf8());
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    Station station(dir.path(), clock);
    int replaced = 0;
    QObject::connect(&station.catalogue(), &CatalogueService::catalogueReplaced, [&] { ++replaced; });
    station.Form_Load();
    ASSERT_TRUE(waitUntil([&] { return replaced == 1; }));
    // The break plus a.mp3.
    EXPECT_EQ(station.catalogue().catalogue().No_of_entries(), 2);
    EXPECT_EQ(station.catalogue().Find_song_in_catalog(u"Rock\\a.mp3"), "2");
    // The recovery files are read once the catalogue is in; this station has none.
    const QString missing = QStringLiteral("Error Program Does Not Exist");
    EXPECT_EQ(station.errors().entries(),
              QStringList({dir.path() + "missing/ Can't Find Catalog Directory", missing, dir.path() + "player1.prg",
                           missing, dir.path() + "player2.prg", missing, dir.path() + "carts.prg"}));

    // RELOAD_CATALOG_INTERVAL is in minutes; the timer ticks every half minute.
    station.reload_catalog_timer_Timer();
    // One minute at half a minute per tick: the first tick does not start a reload, the second
    // does.
    EXPECT_FALSE(station.catalogue().isLoading());
    station.reload_catalog_timer_Timer();
    EXPECT_TRUE(station.catalogue().isLoading());
    ASSERT_TRUE(waitUntil([&] { return replaced == 2; }));
}

TEST(StationCatalogue, TheBrowserFollowsPlayedMarksAndLoadedProgramLists)
{
    CatalogueStation dir;
    dir.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}, {"Rock\\", "b.mp3"}}));
    dir.write("player.ini", ("SONG_SEARCH_DIRECTORY=" + dir.directory(0) + "\r\nWORK_OFFLINE=1\r\n").toUtf8());
    dir.write("list.prg", "Rock\\b.mp3\r\n");
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    Station station(dir.path(), clock);
    CatalogueBrowser browser(station.catalogue());
    bool finished = false;
    QObject::connect(&station.catalogue(), &CatalogueService::loadFinished, [&] { finished = true; });
    station.Form_Load();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    // The first colour marks a played entry and the second an unplayed one, as the checks below
    // show.
    browser.setStatusColours(0x0000FF, 0xFFFFFF);
    // Scroll position 1 lands on a.mp3, entry 2.
    browser.setSong_scroll(1);
    ASSERT_EQ(browser.display().Song_catalog, QStringLiteral("a.mp3"));
    EXPECT_EQ(browser.labelBackColour(), 0xFFFFFF);

    // The entry shown is played: the browser shows it played at once.
    station.playedMaterial().write_to_played_file("Rock\\a.mp3", "", false, 205);
    EXPECT_EQ(browser.labelBackColour(), 0x0000FF);

    // A program list loaded while the browser showed another entry: it shows its own again.
    browser.setLink_song("3");
    ASSERT_EQ(browser.display().Song_catalog, QStringLiteral("b.mp3"));
    station.programLists().load_program(dir.file("list.prg"), ProgramListFiles::LoadPlayer1);
    // After the load the link is 2 again, not entry 3, which the loaded list holds.
    EXPECT_EQ(browser.Link_song(), QStringLiteral("2"));
    EXPECT_EQ(browser.display().Song_catalog, QStringLiteral("a.mp3"));
}
