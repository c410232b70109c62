#include "catalogue_files.h"

#include "player/core/station.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

bool waitFor(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    return done();
}

} // namespace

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
    ASSERT_TRUE(waitFor([&] { return replaced == 1; }));
    EXPECT_EQ(station.catalogue().catalogue().No_of_entries(), 2);
    EXPECT_EQ(station.catalogue().Find_song_in_catalog(u"Rock\\a.mp3"), "2");
    EXPECT_EQ(station.errors().entries(), QStringList({dir.path() + "missing/ Can't Find Catalog Directory"}));

    // RELOAD_CATALOG_INTERVAL is in minutes; the timer ticks every half minute.
    station.reload_catalog_timer_Timer();
    EXPECT_FALSE(station.catalogue().isLoading());
    station.reload_catalog_timer_Timer();
    EXPECT_TRUE(station.catalogue().isLoading());
    ASSERT_TRUE(waitFor([&] { return replaced == 2; }));
}
