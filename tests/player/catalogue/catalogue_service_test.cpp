/*
 * Checks CatalogueService, which loads in the background after Read_catalog and swaps the finished
 * catalogue in whole, signalling catalogueReplaced. The fixture feeds the service through Sources
 * callbacks that read the fixture's own fields at call time. That lets a test change directories,
 * matchNamesOnly or played between loads. It also counts requests, progress reports and
 * replacements, and tests wait for these by spinning the event loop.
 */
#include "catalogue_files.h"

#include "common/error_log.h"
#include "player/catalogue/catalogue_service.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class CatalogueServiceTest : public ::testing::Test
{
protected:
    // The log gets a fixed clock, so its timestamps do not depend on when the test runs.
    CatalogueServiceTest()
        : log(station.file("Errors Encountered.txt"), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 0)); })
    {
    }

    // Each call builds a fresh service wired to the fixture; requests grows whenever the service
    // asks for a request, which shows how many loads actually started.
    std::unique_ptr<CatalogueService> makeService()
    {
        CatalogueService::Sources sources;
        sources.request = [this] {
            ++requests;
            return station.request(directories);
        };
        sources.matchSongNamesOnly = [this] { return matchNamesOnly; };
        sources.playedSongs = [this] { return played; };
        sources.addError = [this](const QString& text) { errorsList.append(text); };
        auto service = std::make_unique<CatalogueService>(log, sources);
        QObject::connect(service.get(), &CatalogueService::loadProgress,
                         [this](int percent, int) { percents.append(percent); });
        QObject::connect(service.get(), &CatalogueService::catalogueReplaced, [this] { ++replaced; });
        return service;
    }

    // replaced counts across the fixture's whole life, so a test that makes several services
    // resets it first.
    bool waitForReplacements(int count)
    {
        return waitUntil([&] { return replaced >= count; });
    }

    CatalogueStation station;
    ErrorLog log;
    QStringList directories = {"0"};
    bool matchNamesOnly = false;
    QList<PlayedSong> played;
    QStringList errorsList;
    QList<int> percents;
    int replaced = 0;
    int requests = 0;
};

} // namespace

// Read_catalog returns at once; the service's catalogue stays empty until the whole load is
// swapped in, and the category and fill choice models change with it.
TEST_F(CatalogueServiceTest, ALoadIsSwappedInWholeWithItsChoices)
{
    station.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3"}, {"", "Morning.fil"}}));
    auto service = makeService();
    EXPECT_EQ(service->catalogue().No_of_entries(), 0);
    service->Read_catalog();
    EXPECT_TRUE(service->isLoading());
    EXPECT_EQ(service->catalogue().No_of_entries(), 0); // nothing half-built is visible
    ASSERT_TRUE(waitForReplacements(1));
    EXPECT_FALSE(service->isLoading());
    EXPECT_EQ(service->catalogue().No_of_entries(), 2);
    EXPECT_EQ(percents.last(), 100);
    const QString marker = Catalogue::markerName(station.directory(0));
    EXPECT_EQ(service->categoryChoices()->stringList(), QStringList({"<<--Break-->>", marker, "Rock"}));
    EXPECT_EQ(service->fillChoices()->stringList(), QStringList({marker, "Rock", "-----FILL-------", "Morning"}));
    EXPECT_EQ(service->Find_song_in_catalog(u"rock\\A.mp3"), "2");
}

TEST_F(CatalogueServiceTest, PlayedMarksFollowTheMatchSongNamesOnlySetting)
{
    station.writeCatalogue(0, catalogueText({{"Rock\\", "a.mp3", "00:03:25", {"NO. TIMES PER DAY=4"}},
                                             {"Pop\\", "b.mp3"}}));
    // b.mp3 was played under Oldies, so only name-only matching finds it. The Rock entry plays 4
    // times a day, so its next play time is 46000.0 + 21600 / 86400 = 46000.25.
    played = {{"Rock\\a.mp3", 46000.0}, {"Oldies\\b.mp3", 46000.1}};
    for (const bool namesOnly : {false, true}) {
        matchNamesOnly = namesOnly;
        replaced = 0;
        auto service = makeService();
        service->Read_catalog();
        ASSERT_TRUE(waitForReplacements(1));
        const Catalogue& catalogue = service->catalogue();
        EXPECT_TRUE(catalogue.entry(2).played);
        EXPECT_DOUBLE_EQ(catalogue.entry(2).next_play_time, 46000.25);
        // b.mp3 has moved from Oldies to Pop since it was played.
        EXPECT_EQ(catalogue.entry(3).played, namesOnly);
        EXPECT_FALSE(catalogue.entry(1).played);
    }
}

// The first Read_catalog loads cat0. The two asked for during it become one follow-up, which takes
// its request only when it starts and so loads cat1; requests is 2, not 3.
TEST_F(CatalogueServiceTest, AReloadAskedForDuringALoadFollowsItWithTheNewSettings)
{
    station.writeCatalogue(0, catalogueText({{"", "zero.mp3"}}));
    station.writeCatalogue(1, catalogueText({{"", "one.mp3"}, {"", "two.mp3"}}));
    auto service = makeService();
    service->Read_catalog();
    directories = {"1"};
    service->Read_catalog();
    service->Read_catalog(); // folded into the one that follows
    ASSERT_TRUE(waitForReplacements(2));
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(service->catalogue().entry(2).display_name, "one.mp3");
    EXPECT_FALSE(service->isLoading());
}

TEST_F(CatalogueServiceTest, AReloadAskedForWhileTheReplacedCatalogueIsGivenBackFollowsOnce)
{
    station.writeCatalogue(0, catalogueText({{"", "zero.mp3"}}));
    auto service = makeService();
    service->Read_catalog();
    ASSERT_TRUE(waitForReplacements(1));
    // Asked the moment the second load is swapped in, while the first catalogue is
    // still being given back: it waits for that, then runs.
    QObject::connect(service.get(), &CatalogueService::catalogueReplaced, [&] {
        if (replaced == 2) {
            station.writeCatalogue(0, catalogueText({{"", "zero.mp3"}, {"", "three.mp3"}}));
            service->Read_catalog();
            EXPECT_TRUE(service->isLoading());
        }
    });
    service->Read_catalog();
    ASSERT_TRUE(waitForReplacements(3));
    // Waits separately for loading to finish, not just for the third signal.
    ASSERT_TRUE(waitUntil([&] { return !service->isLoading(); }));
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(service->catalogue().No_of_entries(), 3);
}

// Directory 5 was never created: one message goes to the error list, and the log entry names
// Read_catalog and the directory.
TEST_F(CatalogueServiceTest, ProblemsReachTheErrorLogAndTheErrorList)
{
    directories = {"0", "5"};
    station.writeCatalogue(0, catalogueText({{"", "a.mp3"}}));
    auto service = makeService();
    service->Read_catalog();
    ASSERT_TRUE(waitForReplacements(1));
    EXPECT_EQ(errorsList, QStringList({station.directory(5) + " Can't Find Catalog Directory"}));
    const QString logText = QString::fromLatin1(station.read("Errors Encountered.txt"));
    EXPECT_TRUE(logText.contains("Function Read_catalog " + station.directory(5))) << logText.toStdString();
    EXPECT_EQ(service->catalogue().No_of_entries(), 2); // the rest still loads
}

// 20000 records make the load long enough to be still running when the service is destroyed.
TEST_F(CatalogueServiceTest, ClosingDuringALoadStopsIt)
{
    QList<TestRecord> records;
    for (int i = 0; i < 20000; ++i)
        records.append(TestRecord{"", QStringLiteral("s%1.mp3").arg(i)});
    station.writeCatalogue(0, catalogueText(records));
    auto service = makeService();
    service->Read_catalog();
    service.reset(); // must neither hang nor touch the service afterwards
    QEventLoop loop; // whatever the worker had queued must come to nothing
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    // replaced counts only this service's signals, so 0 shows no load result was delivered after
    // it was destroyed.
    EXPECT_EQ(replaced, 0);
}
