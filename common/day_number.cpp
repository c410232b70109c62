#include "day_number.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace zarvo {
namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

} // namespace

double dayNumberFromDate(QDate date)
{
    return static_cast<double>(kDayZero.daysTo(date));
}

double dayNumberFromDateTime(const QDateTime& moment)
{
    const double days = dayNumberFromDate(moment.date());
    const double fraction = static_cast<double>(moment.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before day zero the fraction still counts forward from midnight of that date.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime dateTimeFromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        return {};
    const double whole = std::trunc(dayNumber);
    auto ms = static_cast<qint64>(std::llround(std::fabs(dayNumber - whole) * kMsPerDay));
    qint64 days = static_cast<qint64>(whole);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += dayNumber < 0 ? -1 : 1;
    }
    return QDateTime(kDayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QString formatHms(QTime time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString formatSecondsAsHms(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const auto whole = static_cast<qint64>(std::floor(seconds)) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString formatDateDDMMYY(QDate date)
{
    return date.toString(QStringLiteral("dd/MM/yy"));
}

QString formatLogStamp(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString formatReportStamp(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd-MM-yy  hh:mm:ss"));
}

QString formatShortDate(QDate date)
{
    return QLocale::c().toString(date, QStringLiteral("d MMM yy"));
}

namespace {

int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

int monthFromName(QStringView name)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString upper = name.toString().toUpper();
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
    QRegularExpressionMatch match = named.match(text.toString());
    if (match.hasMatch()) {
        const int month = monthFromName(match.capturedView(2));
        if (month == 0)
            return {};
        return QDate(fullYear(match.capturedView(3).toInt(), match.capturedLength(3)), month,
                     match.capturedView(1).toInt());
    }
    match = numeric.match(text.toString());
    if (match.hasMatch())
        return QDate(fullYear(match.capturedView(3).toInt(), match.capturedLength(3)), match.capturedView(2).toInt(),
                     match.capturedView(1).toInt());
    return {};
}

QTime parseShortTime(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch match = form.match(text.toString());
    if (!match.hasMatch())
        return {};
    return QTime(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                 match.captured(3).isEmpty() ? 0 : match.capturedView(3).toInt());
}

} // namespace zarvo
