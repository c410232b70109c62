/*
 * Evaluates the macro wait commands against station time and port state, answering each with a
 * MacroResult string. waitForTime and waitNumberOfSeconds work out the next absolute moment a
 * relative time form stands for and return a "<Change>" line built by absoluteWait, so that later
 * passes meet only the absolute form and compare it with now. The signal, pulse and com-data waits
 * ask the MacroHooks callbacks or the ComDataBuffers held by reference, so both must outlive this
 * object. Station time is fetched through stationNow_ on each call.
 */
#include "player/macros/macro_waits.h"

#include "common/day_number.h"
#include "player/macros/macro_dates.h"
#include "common/numbers.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_keywords.h"

#include <QLocale>

#include <cmath>
#include <algorithm>

namespace zarvo {
namespace {

// Only this form is answered directly with Delete or Do Not Delete; every other time form is
// rewritten into it.
const QString kAbsoluteForm = QStringLiteral("DD/MM/YY HH:MM:SS");

// A day of the month in a given month, kept within that month (the 31st of a
// 30-day month is its 30th), so a monthly wait never lapses in a short month.
QDate dayInMonth(int year, int month, int day)
{
    const QDate first(year, month, 1);
    // For February 2023, day 31 becomes 28, because daysInMonth of the 1st is 28.
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

// The weekday name of f4 turned into the first date from today on that falls on it;
// the text unchanged when it names no weekday.
QString weekdayToDate(const QString& name, QDate today)
{
    const QString wanted = name.trimmed().toUpper();
    // Seven days, today included, cover each weekday once, so naming today's weekday gives today
    // itself.
    for (int d = 0; d <= 6; ++d) {
        const QDate day = today.addDays(d);
        // QLocale::c() gives English day names whatever the system locale is, and both sides are
        // upper-cased, so "monday" matches "Monday".
        if (QLocale::c().dayName(day.dayOfWeek(), QLocale::LongFormat).trimmed().toUpper() == wanted)
            return QLocale::c().toString(day, QStringLiteral("dd MMM yy"));
    }
    return name;
}

} // namespace

MacroWaits::MacroWaits(std::function<QDateTime()> stationNow, const MacroHooks& hooks, const ComDataBuffers& buffers)
    : stationNow_(std::move(stationNow)), hooks_(hooks), buffers_(buffers)
{
}

QString MacroWaits::absoluteWait(const QString& name, const QString& condition, const QDateTime& moment)
{
    return QStringLiteral("*%1*%2*dd/mm/yy hh:mm:ss*%3*%4*")
        .arg(name, condition, formatShortDate(moment.date()), moment.time().toString(QStringLiteral("HH:mm:ss")));
}

QString MacroWaits::waitForTime(const MacroCommand& command) const
{
    // Four fields means a time alone in field 4; five means a date in field 4 and a time in field
    // 5. Any other count drops the line.
    int n = command.count();
    if (n != 4 && n != 5)
        return {};
    const QString condition = command.keyword(2);
    // Code 1 waits until the moment has come, code 2 holds only once it has passed, and 0 (an
    // unknown condition) lets the macro go on either way.
    const int code = condition == QLatin1String("EQUALS") || condition == QLatin1String("GREATER") ? 1
                     : condition == QLatin1String("SMALLER")                                         ? 2
                                                                                                     : 0;
    const QString form = command.keyword(3);
    const QDateTime now = stationNow_();
    const QDate today = now.date();
    QString f4 = command.field(4);
    QString f5 = command.field(5);
    // A weekday names a day rather than a date, so it becomes the date of its next occurrence. A
    // bare weekday gets midnight, so it takes the five-field path.
    if (form.startsWith(QLatin1String("WEEKDAY"))) {
        f4 = weekdayToDate(f4, today);
        if (n == 4) {
            f5 = QStringLiteral("00:00:00");
            n = 5;
        }
    }

    QDateTime next;
    if (n == 5) {
        const QDate date = parseShortDate(f4);
        const QTime time = parseShortTime(f5);
        if (!date.isValid() || !time.isValid())
            return {};
        const QDateTime target(date, time);
        if (form == kAbsoluteForm) {
            // State is 1 once the target is reached and 2 before it. For example, a target of
            // 10:00 with now at 09:59 gives 2, so an EQUALS wait (code 1) stays Do Not Delete
            // until 10:00.
            const int state = target <= now ? 1 : 2;
            return code > 0 && code != state ? MacroResult::kDoNotDelete : MacroResult::kDelete;
        }
        if (form == QLatin1String("WEEKDAY HH:MM:SS")) {
            // The date is never before today, so only today's date with a passed time moves on.
            // Monday 08:00 read on a Monday at 09:00 becomes the following Monday.
            next = target < now ? target.addDays(7) : target;
        } else if (form == QLatin1String("WEEKDAY")) {
            next = target;
        } else if (form == QLatin1String("DD/MM HH:MM:SS")) {
            // Only the day and month of the parsed date count, and the day is clamped within that
            // month of each candidate year.
            const auto inYear = [&](int year) { return QDateTime(dayInMonth(year, date.month(), date.day()), time); };
            next = inYear(today.year());
            if (next < now)
                next = inYear(today.year() + 1);
        } else if (form == QLatin1String("DD HH:MM:SS")) {
            next = QDateTime(dayInMonth(today.year(), today.month(), date.day()), time);
            if (next < now) {
                // Stepping from the 1st keeps addMonths from clamping the day first. On 31 January
                // at 23:00, day 31 at 22:00 has passed, so the wait lands on the last day of
                // February at 22:00.
                const QDate following = QDate(today.year(), today.month(), 1).addMonths(1);
                next = QDateTime(dayInMonth(following.year(), following.month(), date.day()), time);
            }
        } else {
            return {};
        }
    } else {
        const QTime time = parseShortTime(f4);
        if (!time.isValid())
            return {};
        if (form == QLatin1String("HH:MM:SS")) {
            next = QDateTime(today, time);
            if (next < now)
                next = next.addDays(1);
        } else if (form == QLatin1String("MM:SS")) {
            // MM:SS keeps the current hour. At 14:50:00, 10:00 gives 14:10:00, which has passed,
            // so the result is 15:10:00.
            next = QDateTime(today, QTime(now.time().hour(), time.minute(), time.second()));
            if (next < now)
                next = next.addSecs(3600);
        } else if (form == QLatin1String("SS")) {
            // SS keeps the hour and minute and steps one minute when the second has passed.
            next = QDateTime(today, QTime(now.time().hour(), now.time().minute(), time.second()));
            if (next < now)
                next = next.addSecs(60);
        } else {
            return {};
        }
    }
    // The command's own name and condition fields carry over, so the absolute pass applies the
    // same condition.
    return MacroResult::kChange + absoluteWait(command.field(1), command.field(2), next);
}

QString MacroWaits::waitNumberOfSeconds(const MacroCommand& command) const
{
    if (command.count() != 2)
        return {};
    // The sign is dropped and only the leading number counts. Zero, NaN, infinity and anything
    // over 1e9 seconds drop the line.
    const double seconds = std::fabs(numericPrefix(command.field(2)));
    if (!(seconds > 0) || !std::isfinite(seconds) || seconds > 1e9)
        return {};
    // Fractions survive as milliseconds: 1.5 becomes 1500 ms after now.
    const QDateTime until = stationNow_().addMSecs(qint64(seconds * 1000.0));
    return MacroResult::kChange + absoluteWait(QStringLiteral("Wait for Time"), QStringLiteral("Equals"), until);
}

QString MacroWaits::waitForSignal(const MacroCommand& command) const
{
    if (command.count() != 3)
        return {};
    const int channel = channelKeyword(command.keyword(2));
    // Without a level_over hook the signal counts as absent.
    const bool over = hooks_.level_over && hooks_.level_over(channel);
    const QString expected = command.keyword(3);
    // Any other expected keyword never matches, so the macro keeps waiting.
    if ((expected == QLatin1String("PRESENT") && over) || (expected == QLatin1String("ABSENT") && !over))
        return MacroResult::kDelete;
    return MacroResult::kDoNotDelete;
}

QString MacroWaits::waitForPulse(const MacroCommand& command) const
{
    if (command.count() != 4)
        return {};
    const int lpt = lptPortKeyword(command.keyword(2));
    // A keyword that lptPortKeyword maps to 0, a missing hook or a nullopt answer each drop the
    // line.
    if (lpt == 0 || !hooks_.pulseMatches)
        return {};
    const std::optional<bool> match = hooks_.pulseMatches(lpt, command.field(4));
    if (!match)
        return {};
    const QString condition = command.keyword(3);
    // Any other condition leaves the macro waiting.
    const bool passed = (condition == QLatin1String("EQUALS") && *match)
                        || (condition == QLatin1String("NOT EQUALS") && !*match);
    return passed ? MacroResult::kDelete : MacroResult::kDoNotDelete;
}

QString MacroWaits::waitForComData(const MacroCommand& command) const
{
    const QString port = command.field(2);
    // The port is the digit value of the last character, so "COM3" gives 3. An empty field, a
    // non-digit end (-1, raised to 0) or a 0 lets the macro go on at once.
    const int digit = port.isEmpty() ? 0 : std::max(0, port.back().digitValue());
    if (digit == 0)
        return MacroResult::kDelete;
    // When the hook is set, the expected text goes through the same conversion as received bytes.
    const QString expected = hooks_.convert_to_string ? hooks_.convert_to_string(command.field(4)) : command.field(4);
    // Ports past COM5 receive nothing: their buffer stays empty.
    const QString buffer = buffers_.Com_data_buffer(digit);
    const QString comparison = command.keyword(3);
    // An empty buffer holds back every comparison, even NOT EQUALS. An unknown comparison leaves
    // holdBack false and lets the macro go on.
    bool holdBack = false;
    if (comparison == QLatin1String("EQUALS"))
        holdBack = buffer.isEmpty() || buffer != expected;
    else if (comparison == QLatin1String("NOT EQUALS"))
        holdBack = buffer.isEmpty() || buffer == expected;
    else if (comparison == QLatin1String("IS CONTAINED IN DATA"))
        holdBack = buffer.isEmpty() || !buffer.contains(expected);
    else if (comparison == QLatin1String("IS NOT CONTAINED IN DATA"))
        holdBack = buffer.isEmpty() || buffer.contains(expected);
    return holdBack ? MacroResult::kDoNotDelete : MacroResult::kDelete;
}

} // namespace zarvo
