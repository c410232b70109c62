#include "cataloguer/audio_analyser_factory.h"
#include "cataloguer/catalogue_builder.h"
#include "cataloguer/cataloguer_config.h"
#include "cataloguer/command_line.h"
#include "cataloguer/duration_probe_factory.h"
#include "cataloguer/station_files.h"
#include "cataloguer/ui/cataloguer_window.h"

#include "common/clock.h"
#include "common/error_log.h"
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
    const auto config = Read_config_file(resolvePathCaseInsensitive(commandLine.stationDirectory + kPlayerIniName),
                                         commandLine.stationDirectory, errorLog);
    if (!config) {
        std::fprintf(stderr, "%s\n", qPrintable(kCantStartMessage));
        errorLog.Error_handle_all_modules(QStringLiteral("Sub Form_Load()"), kCantStartMessage,
                                          RoutineError::FileNotFound);
        return 1;
    }
    const auto probe = makeDurationProbe();
    const auto analyser = makeAudioAnalyser();
    CatalogueBuilder builder(*config, probe.get(), errorLog, clock, analyser.get());
    const CatalogueBuildResult result = builder.Update_catalogue();
    for (const QString& line : splitTextLines(linesAddedSince(errorLog.filePath(), logSizeBefore)))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    std::printf("Finished updating (%d) files\n", result.work_count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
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
