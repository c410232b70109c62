// ZarvoPlayer [--station DIR] [--audio BACKEND] [PROGRAM_FILE]

#include "player/core/player_command_line.h"
#include "player/core/station.h"
#include "player/ui/form1.h"
#include "player/ui/message_box_close_question.h"
#include "termination_signals.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZarvoPlayer"));

    const zarvo::PlayerCommandLine commandLine = zarvo::parsePlayerCommandLine(
        QApplication::arguments().mid(1), QDir::currentPath(), qEnvironmentVariable("AURIVO_BACKEND"));
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "ZarvoPlayer: %s\n", qPrintable(commandLine.error));
        std::fprintf(stderr, "usage: ZarvoPlayer [--station DIR] [--audio BACKEND] [PROGRAM_FILE]\n");
        return 2;
    }

    // A stop request from the system ends the program at once, without the question.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, [] { QCoreApplication::exit(0); });
    if (!termination.isWatching())
        std::fprintf(stderr, "ZarvoPlayer: cannot watch for stop signals; SIGTERM ends the program abruptly\n");

    zarvo::SystemClock clock;
    zarvo::Station station(commandLine.stationDirectory, clock,
                           {commandLine.programFile, commandLine.audioBackend});
    zarvo::Form1 window(station);
    zarvo::MessageBoxCloseQuestion closeQuestion(&window);
    station.setCloseQuestion(&closeQuestion);
    QObject::connect(&station, &zarvo::Station::endProgram, &app, [] { QCoreApplication::exit(0); });

    station.Form_Load();
    window.show();
    return QApplication::exec();
}
