#pragma once

#include "common/error_log.h"
#include "player/automation/log_event.h"
#include "player/models/player_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zarvo {

// Where the day's log is: the name in the station directory, else in each log
// directory in list order (a name that differs only in case counts, since logs are
// copied from other machines). Empty when it is nowhere, or when the name is not a
// plain file name.
QString locateLogFile(const QString& name, const QString& stationDirectory, const QStringList& logDirectories);

// Reads and parses the log at `path`. A read that fails part way is written to the
// error log and the bytes read so far still give their events.
QList<LogEvent> readLogFile(const QString& path, LogType format, const ErrorLog& errorLog);

} // namespace zarvo
