#include "catalogue_files.h"

#include "player/core/station.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(StationCatalogue, StartUpLoadsTheCatalogueDirectoriesOfTheSettings)
{
    CatalogueStation dir;
    dir.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}}));
    dir.write("player.ini", ("SONG_SEARCH_DIRECTORY=" + dir.directory(0) + "\r\nSONG_SEARCH_DIRECTORY=" +
                             dir.path() + "missing/\r\nRELOAD_CATALOG_INTERVAL=1\r\n")
                                .toUtf8());
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    Station station(dir.path(), clock);
    int replaced = 0;
    QObject::connect(&station.catalogue(), &CatalogueService::catalogueReplaced, [&] { ++replaced; });
    station.Form_Load();
    ASSERT_TRUE(waitUntil([&] { return replaced == 1; }));
    EXPECT_EQ(station.catalogue().catalogue().No_of_entries(), 2);
    EXPECT_EQ(station.catalogue().Find_song_in_catalog(u"Rock\\a.mp3"), "2");
    // The recovery files are read once the catalogue is in; this station has none.
    const QString missing = QStringLiteral("Error Program Does Not Exist");
    EXPECT_EQ(station.errors().entries(),
              QStringList({dir.path() + "missing/ Can't Find Catalog Directory", missing, dir.path() + "player1.prg",
                           missing, dir.path() + "player2.prg", missing, dir.path() + "carts.prg"}));

    // RELOAD_CATALOG_INTERVAL is in minutes; the timer ticks every half minute.
    station.reload_catalog_timer_Timer();
    EXPECT_FALSE(station.catalogue().isLoading());
    station.reload_catalog_timer_Timer();
    EXPECT_TRUE(station.catalogue().isLoading());
    ASSERT_TRUE(waitUntil([&] { return replaced == 2; }));
}
