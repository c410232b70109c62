/*
 * Builds the file name of a day's schedule log for each traffic-system format, and the settings
 * text that explains it. logFileDescription builds the name through logFileNameOfDay, then adds
 * where the file is looked for and the line layout of the chosen format.
 */
#include "player/automation/log_file_name.h"

namespace zarvo {

QString logFileNameOfDay(QDate date, LogType format, const QString& extension)
{
    // The number is taken modulo 100 and padded to two digits: day 7 gives "07", and a four-digit
    // year keeps only its last two digits.
    auto twoDigits = [](int number) { return QString::number(number % 100).rightJustified(2, QLatin1Char('0')); };
    const QString day = twoDigits(date.day()) + twoDigits(date.month()) + twoDigits(date.year());
    const QString ext = extension.trimmed();
    switch (format) {
    case LogType::Csv:
    case LogType::NovaLog:
        // CSV and NovaLog both use a plain DDMMYY name followed by the extension.
        return day + QLatin1Char('.') + ext;
    case LogType::AudioVault:
        // AudioVault puts "tr" between the day and the dot.
        return day + QStringLiteral("tr.") + ext;
    case LogType::Other:
        break;
    }
    // Other, and any value outside the enum, gets an "l" in front of the day.
    return QLatin1Char('l') + day + QLatin1Char('.') + ext;
}

QString logFileDescription(QDate date, const PlayerSettingsValues& values)
{
    const QString name = logFileNameOfDay(date, values.Log_type, values.Log_extension);
    // For a type outside the enum, the layout stays empty and only the name and search text are
    // shown.
    QString layout;
    switch (values.Log_type) {
    case LogType::Other:
        layout = QStringLiteral("Each line: time in columns 1-8, catalogue number 10-14, title 16-44, length in "
                                "seconds from 47, e.g.\n10:00:00 00123 Morning news jingle             0030");
        break;
    case LogType::NovaLog:
        layout = QStringLiteral("A 67-character header, then 74-character records: time 1-8, catalogue number "
                                "10-14, title 16-45, length 47-50, second description 51-74.");
        break;
    case LogType::AudioVault:
        layout = QStringLiteral("Each line: time 1-8, catalogue number 9-23, title 24-56, second description "
                                "57-90, length from 91.");
        break;
    case LogType::Csv:
        layout = QStringLiteral("Each line: time,catalogue number,title,length, e.g.\n10:00:00,123,Morning news "
                                "jingle,30");
        break;
    }
    // The line about the search order describes where the file is looked for; the search itself is
    // not done here.
    return QStringLiteral("Today's log: %1\nLooked for in the station directory, then in each Log Search "
                          "Directory.\n%2")
        .arg(name, layout);
}

} // namespace zarvo
