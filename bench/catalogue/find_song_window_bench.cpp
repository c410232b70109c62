// Searches the generated catalogue of 200,000 entries from the song search window, as
// the operator does: the search, the result list taking the rows and the first paint
// of the rows on screen. Prints each run and the best.
//
//   find_song_window_bench [runs]   (default 5; without a display it draws offscreen)

#include "generated_catalogue.h"

#include "common/error_log.h"
#include "player/catalogue/catalogue_service.h"
#include "player/ui/catalogue/find_song_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace zarvo;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir root;
    QStringList directories;
    QStringList relativePaths;
    catalogue_bench::generate(root.path(), directories, relativePaths);
    relativePaths = QStringList();

    QTemporaryDir logDir;
    ErrorLog log(logDir.filePath("errors.txt"), [] { return QDateTime::currentDateTime(); });
    const CatalogueLoadRequest request{directories, 0xFFFFC0};
    CatalogueService service(log, {[&] { return request; }, [] { return false; }, [] { return QList<PlayedSong>(); },
                                   {}});
    QEventLoop loaded;
    QObject::connect(&service, &CatalogueService::catalogueReplaced, &loaded, &QEventLoop::quit);
    service.Read_catalog();
    loaded.exec();

    FindSongWindow window(service);
    window.showAtRememberedPlace();
    QApplication::processEvents();
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("Find_Name"));
    if (!name)
        qFatal("the search window has no Find_Name box");

    auto measure = [&](const char* what, const QString& nameText) {
        name->setText(nameText);
        double best = 1e9;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            window.Find_song_sub();
            const double searched = timer.nsecsElapsed() / 1e6;
            QApplication::processEvents(); // lays out and paints the rows on screen
            const double shown = timer.nsecsElapsed() / 1e6;
            best = std::min(best, shown);
            std::printf("search window, %-24s %7.1f ms searched, %7.1f ms with the rows shown (%d rows)\n", what,
                        searched, shown, window.results().rowCount());
        }
        std::printf("search window, %-24s %7.1f ms best with the rows shown\n", what, best);
    };
    measure("no criteria:", QString());
    measure("name \"number 123\":", QStringLiteral("number 123"));
    return 0;
}
