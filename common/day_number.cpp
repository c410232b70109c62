/*
 * Converts date-times to and from day numbers counted from 30 December 1899, and formats dates,
 * times and lengths for display. Both directions count whole days from kDayZero and carry the time
 * of day as milliseconds out of 86400000.
 */
#include "day_number.h"

#include <QLocale>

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
    // 12:00 adds 0.5, so 29 December 1899 at 12:00 gives -1.5.
    const double fraction = static_cast<double>(moment.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before day zero the fraction still counts forward from midnight of that date.
    return days < 0 ? days - fraction : days + fraction;
}

bool isDayNumberInRange(double dayNumber)
{
    static const double first = dayNumberFromDate(QDate(100, 1, 1));
    static const double afterLast = dayNumberFromDate(QDate(10000, 1, 1));
    // Before day zero the fraction counts forward from midnight of a negative day
    // number, so the first day reaches down to `first - 1` exclusive.
    return dayNumber > first - 1 && dayNumber < afterLast;
}

QDateTime dateTimeFromDayNumber(double dayNumber)
{
    if (!isDayNumberInRange(dayNumber))
        return {};
    const double whole = std::trunc(dayNumber);
    // trunc goes toward zero and the fraction is taken without its sign, which undoes the
    // encoding: -1.5 gives day -1 and 43200000 ms.
    auto ms = static_cast<qint64>(std::llround(std::fabs(dayNumber - whole) * kMsPerDay));
    qint64 days = static_cast<qint64>(whole);
    // Rounding can reach a full day, as 2.9999999999 does. The day then steps one further from
    // zero and the time becomes midnight.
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
    // Whole seconds wrap at a day: 90061.7 gives 3661, shown as "01:01:01".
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
    // The C locale keeps month names in English whatever the system locale is.
    return QLocale::c().toString(date, QStringLiteral("d MMM yy"));
}

} // namespace zarvo
