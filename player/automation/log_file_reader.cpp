/*
 * Finds a day's log file by name and reads it into events. The station directory is searched
 * before the log directories, and the first existing file wins. Reading and parsing run in two
 * separate error traps under one routine name. Bytes read before a failure still reach the parser,
 * and there are none if the open fails. A parse failure leaves the list empty.
 */
#include "player/automation/log_file_reader.h"

#include "common/routine_error.h"
#include "common/station_path.h"
#include "player/automation/log_file_parser.h"

#include <QFile>
#include <QFileInfo>

namespace zarvo {
namespace {

const QString kReadRoutine = QStringLiteral("Sub Read_log_file()");

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

QString locateLogFile(const QString& name, const QString& stationDirectory, const QStringList& logDirectories)
{
    // The name comes from a date and the extension setting: it names a file, not a path.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QString();
    const QString here = resolvePathCaseInsensitive(withTrailingSlash(stationDirectory) + name);
    if (isFile(here))
        return here;
    for (const QString& directory : logDirectories) {
        if (directory.trimmed().isEmpty())
            continue;
        const QString candidate = resolvePathCaseInsensitive(withTrailingSlash(directory.trimmed()) + name);
        if (isFile(candidate))
            return candidate;
    }
    return QString();
}

QList<LogEvent> readLogFile(const QString& path, LogType format, const ErrorLog& errorLog)
{
    QByteArray bytes;
    trapErrors(errorLog, kReadRoutine, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw RoutineError(file.errorString(), RoutineError::PermissionDenied);
        // bytes is set before the error check, so what was read survives the throw below and is
        // still parsed.
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw RoutineError(file.errorString(), RoutineError::InternalError);
    });
    QList<LogEvent> events;
    // events is assigned only when parsing returns; a throw leaves it empty.
    trapErrors(errorLog, kReadRoutine, [&] { events = parseLogFile(format, bytes); });
    return events;
}

} // namespace zarvo
