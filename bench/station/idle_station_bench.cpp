// The CPU an idle station costs while it waits: the main window shown, a small demo
// catalogue loaded, nothing programmed, nothing playing, every timer running, audio
// on the null backend. Prints the process's CPU and the window thread's over the
// measured time as a percentage of one core (the goal is 1 % in all).
//
//   idle_station_bench [seconds]   (default 60; without a display it draws offscreen)

#include "common/clock.h"
#include "player/core/station.h"
#include "player/ui/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Three categories of a few songs each, as the demo station has them.
QByteArray demoCatalogue()
{
    QByteArray text = "VERSION 1.0\r\n";
    for (const char* category : {"Rock\\", "Pop\\", "Jingles\\"}) {
        for (int song = 1; song <= 8; ++song) {
            text += QByteArray("CATAGORY=") + category + "   \r\nFNAME=Track " + QByteArray::number(song) +
                    ".wav\r\nDURATION=00:03:25\r\nFADE IN=4\r\nFADE OUT=4\r\nCATALOG NO=----\r\nVERSION=V2.2\r\n"
                    "VOLUME=100\r\nTALK IN=2\r\nTALK OUT=2\r\nCOLOUR TEXT= 0\r\nCOLOUR= 16777215\r\n"
                    "ADDITIONAL INFO=\r\nSONG NAME=\r\nARTIST=\r\nCOMPOSER=\r\nNO. TIMES PER DAY=0\r\n"
                    "SONG PACE=5\r\nCD NUMBER=\r\nALBUM=\r\nSPONS AD=0\r\n\r\n";
        }
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    // In the home directory as a station would be: the "Files" tab watches every folder
    // on the way to the station, and a shared /tmp changes all the time.
    QTemporaryDir station(QDir::homePath() + QStringLiteral("/.idle-station-XXXXXX"));
    const QString root = station.path() + QStringLiteral("/");
    writeFile(root + QStringLiteral("music/catalog.zarvo"), demoCatalogue());
    writeFile(root + QStringLiteral("player.ini"), "SONG_SEARCH_DIRECTORY=" + root.toUtf8() + "music/\r\n");

    zarvo::SystemClock clock;
    zarvo::Station zarvoStation(root, clock, {QString(), QStringLiteral("null")});
    zarvo::Form1 window(zarvoStation);
    zarvoStation.Form_Load();
    window.show();

    // Start-up and the first catalogue load are not part of the idle cost.
    QEventLoop settle;
    QTimer::singleShot(3000, &settle, &QEventLoop::quit);
    settle.exec();

    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;

    std::printf("idle station over %.1f s on the null backend (%s)\n", elapsed, qPrintable(app.platformName()));
    std::printf("  whole program: %.3f s CPU = %.2f %% of one core\n", process, 100.0 * process / elapsed);
    std::printf("  window thread: %.3f s CPU = %.2f %% of one core\n", thread, 100.0 * thread / elapsed);
    std::printf("  other threads: %.3f s CPU = %.2f %% of one core\n", process - thread,
                100.0 * (process - thread) / elapsed);
    return 0;
}
