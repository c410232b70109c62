// How long recording one play takes when the played log already holds many lines:
// every write rewrites the whole file through a temporary file, so the cost grows
// with the log. Prints milliseconds per play for several log sizes.

#include "common/clock.h"
#include "common/day_number.h"
#include "common/error_log.h"
#include "common/text_file.h"
#include "player/catalogue/catalogue.h"
#include "player/models/player_settings.h"
#include "player/played/played_material.h"
#include "player/played/played_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A fixed start time on a manual clock, so every run writes the same time stamps.
    const QDateTime start(QDate(2026, 12, 12), QTime(10, 0));
    std::printf("%-12s %-16s %s\n", "log lines", "ms per play", "(played log + four report files)");
    // Each log size gets its own temporary directory, so no run sees another's lines.
    for (int existing : {0, 1000, 5000, 20000}) {
        QTemporaryDir dir;
        const QString base = dir.path() + QLatin1Char('/');
        QDir().mkpath(base + QStringLiteral("played"));
        QStringList lines;
        // The line for index i is dated 0.0001 day numbers before the start, so the log runs back
        // in time; 20,000 lines reach 2 day numbers back.
        for (int i = 0; i < existing; ++i)
            lines << zarvo::played_report::dayNumberText(zarvo::dayNumberFromDateTime(start) - 0.0001 * i)
                    + QStringLiteral("=Music\\Some artist - Some title number %1.mp3").arg(i);
        // The log holds all the existing lines before the timed loop begins.
        zarvo::writeTextLinesAtomically(base + QStringLiteral("Current_Played_Log.log"), lines);

        zarvo::ManualClock clock(start);
        zarvo::PlayerSettings settings;
        settings.edit([&](zarvo::PlayerSettingsValues& v) { v.Played_file_dir = base + QStringLiteral("played"); });
        zarvo::ErrorLog log(base + QStringLiteral("errors.txt"), [&] { return clock.now(); });
        zarvo::Catalogue catalogue;
        zarvo::PlayedMaterial played({settings, log, base, [&] { return clock.now(); },
                                      [&]() -> zarvo::Catalogue& { return catalogue; }, nullptr});
        constexpr int kPlays = 50;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPlays; ++i) {
            played.write_to_played_file(QStringLiteral("Music\\Song %1.mp3").arg(i), QString(), false, 180);
            // Each play is stamped one second after the one before.
            clock.advanceMs(1000);
        }
        // The mean per play, in milliseconds: total nanoseconds divided by 1e6, then by the 50
        // plays.
        std::printf("%-12d %-16.2f\n", existing, double(timer.nsecsElapsed()) / 1e6 / kPlays);
    }
    return 0;
}
