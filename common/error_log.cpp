/*
 * Appends timestamped error lines to a text file, encoded as Windows-1252 and ended with CR LF.
 * Each call opens the file, checks its size, writes and closes it, so nothing stays open between
 * calls.
 */
#include "error_log.h"

#include "clock.h"
#include "day_number.h"
#include "numbers.h"
#include "windows1252.h"

#include <QFile>

namespace zarvo {

ErrorLog::ErrorLog(QString filePath, StampSource stamp) : filePath_(std::move(filePath)), stamp_(std::move(stamp)) {}

QString ErrorLog::formatLine(const QDateTime& stamp, const QString& routine, const QString& description, qint64 number)
{
    return formatLogStamp(stamp) + QStringLiteral(" --> ") + routine + QLatin1Char(' ') + description + QLatin1Char(' ') +
           numberTextWithSign(static_cast<double>(number));
}

void ErrorLog::Error_handle_all_modules(const QString& routine, const QString& description, qint64 number) const
{
    QFile file(filePath_);
    if (!file.open(QIODevice::Append))
        return;
    // A log already at kRestartSize or more is emptied, so the new line starts the file afresh.
    if (file.size() >= kRestartSize) {
        file.close();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
    }
    // Without a stamp source, the system clock gives the time.
    const QDateTime stamp = stamp_ ? stamp_() : SystemClock().now();
    QByteArray line = encodeWindows1252(formatLine(stamp, routine, description, number));
    line += "\r\n";
    file.write(line);
}

} // namespace zarvo
