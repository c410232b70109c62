#include "cataloguer/audio_analyser_factory.h"
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/cataloguer_config.h"
#include "cataloguer/command_line.h"
#include "cataloguer/duration_probe_factory.h"
#include "cataloguer/station_files.h"
#include "cataloguer/ui/cataloguer_window.h"

#include "common/clock.h"
#include "common/error_log.h"
#include "common/private_runtime_directory.h"
#include "common/qt_own_messages.h"
#include "common/routine_error.h"
#include "common/station_path.h"
#include "common/text_file.h"
#include "common/windows1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace zarvo;
using namespace zarvo::cataloguer;

namespace {

// The statuses an unattended run ends with besides 0 (2 is a refused command line).
constexpr int kExitCannotStart = 1;
constexpr int kExitBuildHadErrors = 3;

// The lines a run added to the error log (all of it when the log started afresh).
QString linesAddedSince(const QString& logPath, qint64 sizeBefore)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    if (log.size() >= sizeBefore)
        log.seek(sizeBefore);
    return decodeWindows1252(log.readAll());
}

// An unattended run has nobody to answer a window: it builds every catalogue and
// says how it went on the standard streams and in the error log. The lines the run
// logged reach the standard error as well, where a service manager's journal keeps them.
int runUnattended(int argc, char** argv, const CataloguerCommandLine& commandLine, const SystemClock& clock,
                  const ErrorLog& errorLog)
{
    QCoreApplication app(argc, argv);
    const qint64 logSizeBefore = QFileInfo(errorLog.filePath()).size();
    const QString settingsPath = resolvePathCaseInsensitive(commandLine.stationDirectory + kPlayerIniName);
    const auto config = Read_config_file(settingsPath, commandLine.stationDirectory, errorLog);
    if (!config) {
        // The message is the program's own; the line after it tells a new user where
        // it looked and how a station is made.
        std::fprintf(stderr, "%s\n", qPrintable(kCantStartMessage));
        std::fprintf(stderr, "Cataloguer: no %s; make a station with: zarvo-new-station DIR [MUSIC_DIR]\n",
                     qPrintable(QDir::toNativeSeparators(settingsPath)));
        errorLog.Error_handle_all_modules(QStringLiteral("Sub Form_Load()"), kCantStartMessage,
                                          RoutineError::FileNotFound);
        return kExitCannotStart;
    }
    const auto probe = makeDurationProbe();
    const auto analyser = makeAudioAnalyser();
    CatalogueBuilder builder(*config, probe.get(), errorLog, clock, analyser.get());
    const CatalogueBuildResult result = builder.Update_catalogue();
    const QStringList logged = splitTextLines(linesAddedSince(errorLog.filePath(), logSizeBefore));
    for (const QString& line : logged)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    std::printf("Finished updating (%d) files\n", result.work_count);
    // A timer or a script that runs the build learns from the status alone that a
    // catalogue was not written or that something went into the log.
    const bool everyCatalogueWritten = result.directories == config->catalogueDirectories.size();
    return everyCatalogueWritten && logged.isEmpty() ? 0 : kExitBuildHadErrors;
}

} // namespace

int main(int argc, char** argv)
{
    // Before any Qt object, as in the player: Qt's own chatter stays out of the
    // standard error unless asked for, and a runtime directory exists.
    const QtOwnMessageRoute qtOwnMessages;
    preparePrivateRuntimeDirectory();

    const CataloguerCommandLine commandLine = parseCommandLine(commandLineWords(argc, argv), QDir::currentPath());
    if (commandLine.request != CommandLineRequest::Run) {
        QCoreApplication app(argc, argv);
        return answerCommandLine(commandLine.request, QStringLiteral("Cataloguer"), cataloguerCommandLineHelp(),
                                 commandLine.error);
    }
    SystemClock clock;
    const ErrorLog errorLog(commandLine.stationDirectory + kErrorLogName, [&clock] { return clock.now(); });
    if (commandLine.autorun)
        return runUnattended(argc, argv, commandLine, clock, errorLog);

    QApplication app(argc, argv);
    const auto config = Read_config_file(resolvePathCaseInsensitive(commandLine.stationDirectory + kPlayerIniName),
                                         commandLine.stationDirectory, errorLog);
    CataloguerWindow window(config.value_or(CataloguerConfig{}), errorLog, clock, &makeDurationProbe, &makeAudioAnalyser);
    window.show();
    return app.exec();
}
