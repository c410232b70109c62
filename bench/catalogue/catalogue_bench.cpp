// Loads, looks up and searches a generated catalogue of 200,000 entries in 50
// catalogue directories with nested categories, and prints the figures.
//
//   catalogue_bench [work-directory]   (default: a temporary directory)

#include "generated_catalogue.h"

#include "common/error_log.h"
#include "player/catalogue/catalogue_load.h"
#include "player/catalogue/catalogue_service.h"
#include "player/catalogue/song_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

using namespace zarvo;
using namespace catalogue_bench;

namespace {

// CPU time of the calling thread: on a busy machine the wall time also counts the
// time other processes had the processor.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Loads through the service as the player does and measures the longest gap between
// two turns of the UI thread's event loop meanwhile (swap included). The watch wakes
// every millisecond rather than spinning: a spinning loop would take one of the
// machine's two cores from the load it is watching.
double loadWithStallWatch(CatalogueService& service, double* seconds, double* uiCpuMs)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    double lastCpu = threadCpuSeconds();
    double longestCpu = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double nowCpu = threadCpuSeconds();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, nowCpu - lastCpu);
        last = now;
        lastCpu = nowCpu;
    });
    QEventLoop loop;
    // Quits one turn after the swap, so the gap that contains the swap is measured too.
    auto connection = QObject::connect(&service, &CatalogueService::catalogueReplaced, &loop, [&] {
        *seconds = clock.nsecsElapsed() / 1e9;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    clock.start();
    beat.start();
    service.Read_catalog();
    last = clock.nsecsElapsed();
    loop.exec();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    longestCpu = std::max(longestCpu, threadCpuSeconds() - lastCpu);
    *uiCpuMs = longestCpu * 1e3;
    beat.stop();
    QObject::disconnect(connection);
    return longest / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

    QStringList directories;
    QStringList relativePaths;
    generate(root, directories, relativePaths);
    qint64 bytes = 0;
    for (const QString& dir : std::as_const(directories))
        bytes += QFileInfo(dir + "catalog.zarvo").size();
    std::printf("catalogue: %d entries with the break, in %d directories, %.1f MB of catalogue files\n",
                int(relativePaths.size()) + 1, kDirectories, bytes / 1e6);
    const double peakBefore = peakMegabytes();

    // 1. The load itself, on this thread.
    CatalogueLoadRequest request{directories, 0xFFFFC0};
    QElapsedTimer timer;
    timer.start();
    double cpu = threadCpuSeconds();
    CatalogueLoadResult result = loadCatalogue(request);
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("load (reader + builder):                  %8.3f s wall, %.3f s CPU of this thread (%d entries, %d "
                "category rows; goal <= 0.4 s)\n",
                loadSeconds, threadCpuSeconds() - cpu, result.catalogue.No_of_entries(),
                result.catalogue.No_of_catagories());
    std::printf("peak memory after one load:               %8.1f MB (%.1f MB before it; goal <= 150 MB)\n",
                peakMegabytes(), peakBefore);
    auto catalogue = std::make_unique<Catalogue>(std::move(result.catalogue));

    // 2. Lookups by relative path: hits in random order, plus misses with and without
    //    the file-name fallback. The lists of names are the bench's own: they are let
    //    go before the loads whose memory is measured.
    {
        std::mt19937 random(7);
        std::vector<QString> hits;
        for (int i = 0; i < 100000; ++i)
            hits.push_back(relativePaths[int(random() % relativePaths.size())].toUpper());
        std::vector<QString> moved;
        for (int i = 0; i < 100000; ++i)
            moved.push_back(QStringLiteral("Elsewhere\\") + fileNameOf(int(random() % kDirectories),
                                                                       int(random() % kEntriesPerDirectory)));
        int found = 0;
        timer.restart();
        cpu = threadCpuSeconds();
        for (int round = 0; round < 10; ++round)
            for (const QString& song : hits)
                found += !catalogue->Find_song_in_catalog(song, false).isEmpty();
        const double lookups = 10.0 * double(hits.size());
        std::printf("Find_song_in_catalog, path found:         %8.3f us wall, %.3f us CPU mean (%d of %d found)\n",
                    timer.nsecsElapsed() / 1e3 / lookups, (threadCpuSeconds() - cpu) * 1e6 / lookups, found,
                    int(lookups));
        found = 0;
        timer.restart();
        cpu = threadCpuSeconds();
        for (const QString& song : moved)
            found += !catalogue->Find_song_in_catalog(song, true).isEmpty();
        std::printf("Find_song_in_catalog, name-only fallback: %8.3f us wall, %.3f us CPU mean (%d found)\n",
                    timer.nsecsElapsed() / 1e3 / double(moved.size()),
                    (threadCpuSeconds() - cpu) * 1e6 / double(moved.size()), found);
    }
    // 2b. Schedule-log events name their items by catalogue number.
    {
        std::mt19937 random(11);
        std::vector<QString> numbers;
        for (int i = 0; i < 100000; ++i) {
            const int d = int(random() % kDirectories);
            numbers.push_back(QStringLiteral(" cd%1 ").arg(d * 10000 + int(random() % (kEntriesPerDirectory - 2))));
        }
        int found = 0;
        timer.restart();
        cpu = threadCpuSeconds();
        for (const QString& number : numbers)
            found += catalogue->findCatalogNumber(number) > 0;
        std::printf("findCatalogNumber, found:                 %8.3f us wall, %.3f us CPU mean (%d of %d found)\n",
                    timer.nsecsElapsed() / 1e3 / double(numbers.size()),
                    (threadCpuSeconds() - cpu) * 1e6 / double(numbers.size()), found, int(numbers.size()));
    }
    relativePaths = QStringList();

    // 3. Searches over every entry.
    // Each search runs five times; the best is the figure (the first pays for the cache).
    auto search = [&](const char* what, const SongSearchCriteria& criteria, double goalMs) {
        double bestWall = 1e9;
        double bestCpu = 1e9;
        int rows = 0;
        for (int round = 0; round < 5; ++round) {
            timer.restart();
            const double start = threadCpuSeconds();
            const SongSearchResults results = Find_song_sub(*catalogue, criteria, [](int) {});
            bestWall = std::min(bestWall, timer.nsecsElapsed() / 1e6);
            bestCpu = std::min(bestCpu, (threadCpuSeconds() - start) * 1e3);
            rows = int(results.size());
        }
        std::printf("search, %-32s %8.2f ms wall, %.2f ms CPU, best of 5 (%d rows; goal <= %g ms)\n", what, bestWall,
                    bestCpu, rows, goalMs);
    };
    search("no criteria (everything):", SongSearchCriteria(), 10);
    SongSearchCriteria byName;
    byName.name = QStringLiteral("number 123");
    search("name \"number 123\":", byName, 2);
    SongSearchCriteria combined;
    combined.timeMode = SongSearchCriteria::TimeMode::Between;
    combined.startTime = QTime(0, 3);
    combined.endTime = QTime(0, 4);
    search("time 3-4 min:", combined, 2);
    combined.category = QStringLiteral("mood2");
    search("3-4 min in \"mood2\":", combined, 2);

    // 4. Loads as the player does them: worker thread, swap on this thread. Only the
    //    service's catalogues are in memory from here on.
    catalogue.reset();
    malloc_trim(0);
    QTemporaryDir logDir;
    ErrorLog log(logDir.filePath("errors.txt"), [] { return QDateTime::currentDateTime(); });
    CatalogueService service(log, {[&] { return request; }, [] { return false; }, [] { return QList<PlayedSong>(); },
                                   [](const QString& text) { std::printf("error list: %s\n", qPrintable(text)); }});
    double seconds = 0;
    double uiCpu = 0;
    const double firstStall = loadWithStallWatch(service, &seconds, &uiCpu);
    std::printf("first load through the service:           %8.3f s; longest event-loop stall %.2f ms wall, "
                "%.2f ms of UI-thread CPU (goal <= 20 ms)\n",
                seconds, firstStall, uiCpu);
    const double reloadStall = loadWithStallWatch(service, &seconds, &uiCpu);
    std::printf("reload (old catalogue still in use):      %8.3f s; longest event-loop stall %.2f ms wall, "
                "%.2f ms of UI-thread CPU\n",
                seconds, reloadStall, uiCpu);
    std::printf("peak memory overall:                      %8.1f MB\n", peakMegabytes());

    // 5. A reload while the operator searches: searches keep running on this thread, and
    //    the last results (everything) stay on screen holding the old catalogue's names.
    {
        SongSearchResults onScreen = Find_song_sub(service.catalogue(), SongSearchCriteria());
        QEventLoop loop;
        QElapsedTimer clock;
        double slowest = 0;
        int searches = 0;
        QTimer searching;
        searching.setInterval(0);
        QObject::connect(&searching, &QTimer::timeout, [&] {
            QElapsedTimer one;
            one.start();
            const SongSearchResults found = Find_song_sub(service.catalogue(), byName);
            slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
            ++searches;
        });
        double reloadSeconds = 0;
        auto connection = QObject::connect(&service, &CatalogueService::catalogueReplaced, &loop, [&] {
            reloadSeconds = clock.nsecsElapsed() / 1e9;
            onScreen = Find_song_sub(service.catalogue(), SongSearchCriteria());
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        clock.start();
        searching.start();
        service.Read_catalog();
        loop.exec();
        searching.stop();
        QObject::disconnect(connection);
        std::printf("reload while searching by name:           %8.3f s; %d searches meanwhile, slowest %.2f ms; "
                    "peak memory %.1f MB (goal <= 250 MB during a reload)\n",
                    reloadSeconds, searches, slowest, peakMegabytes());
    }
    return 0;
}
