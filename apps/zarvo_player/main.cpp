// ZarvoPlayer [--station DIR] [--audio BACKEND] [--clock-rate N] [--clock-start MOMENT] [PROGRAM_FILE]

#include "common/accelerated_clock.h"
#include "common/private_runtime_directory.h"
#include "common/qt_own_messages.h"
#include "player/core/player_command_line.h"
#include "player/core/station.h"
#include "player/ui/form1.h"
#include "player/ui/message_box_close_question.h"
#include "termination_signals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // Before any Qt object: Qt's own chatter stays out of the standard error unless
    // asked for, and a start outside a login session has a runtime directory all the same.
    const zarvo::QtOwnMessageRoute qtOwnMessages;
    zarvo::preparePrivateRuntimeDirectory();

    // Help, the version and a refused line are answered before any window system is
    // needed, so they work over a plain terminal too.
    const zarvo::PlayerCommandLine commandLine = zarvo::parsePlayerCommandLine(
        zarvo::commandLineWords(argc, argv), QDir::currentPath(), qEnvironmentVariable("AURIVO_BACKEND"));
    if (commandLine.request != zarvo::CommandLineRequest::Run) {
        QCoreApplication app(argc, argv);
        return zarvo::answerCommandLine(commandLine.request, QStringLiteral("ZarvoPlayer"),
                                        zarvo::playerCommandLineHelp(), commandLine.error);
    }

    // The web tabs' browser views share the window's graphics contexts; this has to be
    // said before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZarvoPlayer"));

    // A stop request from the system ends the program at once, without the question.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, [] { QCoreApplication::exit(0); });
    if (!termination.isWatching())
        std::fprintf(stderr, "ZarvoPlayer: cannot watch for stop signals; SIGTERM ends the program abruptly\n");

    // The computer's clock, or a clock of the station's own that runs from the start
    // asked for (now by default), as many times faster as asked.
    zarvo::SystemClock systemClock;
    std::unique_ptr<zarvo::AcceleratedClock> ownClock;
    if (commandLine.ownClock)
        ownClock = std::make_unique<zarvo::AcceleratedClock>(
            commandLine.clockStart.isValid() ? commandLine.clockStart : systemClock.now(), commandLine.clockRate);
    const zarvo::Clock& clock = ownClock ? static_cast<const zarvo::Clock&>(*ownClock) : systemClock;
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
