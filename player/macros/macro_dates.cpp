/*
 * Reads dates and times with anchored regular expressions built once; a date tries the month-name
 * form, then the numeric one, and a mismatch, an unknown month or an impossible value yields an
 * invalid QDate or QTime.
 */
#include "player/macros/macro_dates.h"

#include <QRegularExpression>
#include <QString>

namespace zarvo {
namespace {

int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    // Only two-digit years reach here, since the patterns allow two or four digits: "29" gives
    // 2029 and "30" gives 1930.
    return year < 30 ? 2000 + year : 1900 + year;
}

int monthFromName(const QString& name)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString upper = name.toUpper();
    for (int m = 0; m < 12; ++m)
        if (upper == QLatin1String(kMonths[m]))
            return m + 1;
    return 0;
}

} // namespace

QDate parseShortDate(QStringView text)
{
    static const QRegularExpression named(QStringLiteral(R"(^\s*(\d{1,2})\s+([A-Za-z]{3})\s+(\d{2}|\d{4})\s*$)"));
    static const QRegularExpression numeric(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*$)"));
    const QString input = text.toString();
    QRegularExpressionMatch match = named.match(input);
    if (match.hasMatch()) {
        const int month = monthFromName(match.captured(2));
        // Three letters that name no month give an invalid date.
        if (month == 0)
            return {};
        // "5 jan 24" gives 5 January 2024; QDate itself is invalid for a day the month lacks, such
        // as 31 February.
        return QDate(fullYear(match.captured(3).toInt(), match.capturedLength(3)), month, match.captured(1).toInt());
    }
    match = numeric.match(input);
    if (match.hasMatch())
        return QDate(fullYear(match.captured(3).toInt(), match.capturedLength(3)), match.captured(2).toInt(),
                     match.captured(1).toInt());
    return {};
}

QTime parseShortTime(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return {};
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(),
                 match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
}

} // namespace zarvo
