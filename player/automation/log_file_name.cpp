#include "player/automation/log_file_name.h"

namespace zarvo {

QString logFileNameOfDay(QDate date, LogType format, const QString& extension)
{
    auto twoDigits = [](int number) { return QString::number(number % 100).rightJustified(2, QLatin1Char('0')); };
    const QString day = twoDigits(date.day()) + twoDigits(date.month()) + twoDigits(date.year());
    const QString ext = extension.trimmed();
    switch (format) {
    case LogType::Csv:
    case LogType::NovaLog:
        return day + QLatin1Char('.') + ext;
    case LogType::AudioVault:
        return day + QStringLiteral("tr.") + ext;
    case LogType::Other:
        break;
    }
    return QLatin1Char('l') + day + QLatin1Char('.') + ext;
}

} // namespace zarvo
