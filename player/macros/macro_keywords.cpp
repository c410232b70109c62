/*
 * Turns the upper-cased keyword fields of macro commands into values: player, channel and port
 * numbers, ON/OFF/TOGGLE switches, time and date steps for pickers, and plus or minus one steps
 * for number boxes. Each function only reads its arguments and returns a result, so callers decide
 * whether and how to apply it. Unknown text gives nullopt, 0 or -1, and callers treat that as "do
 * nothing".
 */
#include "player/macros/macro_keywords.h"

#include "common/day_number.h"
#include "player/macros/macro_dates.h"
#include "common/numbers.h"

#include <cmath>

namespace zarvo {
namespace {

// The number after a fixed prefix when the keyword is exactly that prefix and one
// digit from 1 to `last`; 0 otherwise.
int numberedKeyword(const QString& keyword, QLatin1String prefix, int last)
{
    // The keyword must be the prefix plus exactly one character. For example, "COM3" with prefix
    // "COM" has size 4 and gives 3, "COM7" with last 5 gives 0, and "COM12" fails the size test.
    if (keyword.size() != prefix.size() + 1 || !keyword.startsWith(prefix))
        return 0;
    const int digit = keyword.back().digitValue();
    return digit >= 1 && digit <= last ? digit : 0;
}

} // namespace

int playerKeyword(const QString& keyword)
{
    // A failed match gives 0, so the result 0 - 1 is the -1 that callers test for.
    return numberedKeyword(keyword, QLatin1String("PLAYER "), 2) - 1;
}

std::optional<bool> switchKeyword(const QString& keyword, bool current)
{
    if (keyword == QLatin1String("ON"))
        return true;
    if (keyword == QLatin1String("OFF"))
        return false;
    if (keyword == QLatin1String("TOGGLE"))
        return !current;
    return std::nullopt;
}

int channelKeyword(const QString& keyword)
{
    const int channel = numberedKeyword(keyword, QLatin1String("CHANNEL "), 4);
    // Unrecognised text falls back to the first channel, not to an error value, so callers always
    // get a usable index.
    return channel > 0 ? channel - 1 : 0;
}

int comPortKeyword(const QString& keyword)
{
    return numberedKeyword(keyword, QLatin1String("COM"), 5);
}

int lptPortKeyword(const QString& keyword)
{
    return numberedKeyword(keyword, QLatin1String("LPT "), 3);
}

std::optional<QDateTime> timeStep(const QString& keyword, const QDateTime& value, QDate today,
                                  const QString& timeText)
{
    static const struct {
        const char* keyword;
        qint64 seconds;
    } kSteps[] = {{"+ HOURS", 3600}, {"- HOURS", -3600}, {"+ MIN", 60}, {"- MIN", -60}, {"+ SEC", 1}, {"- SEC", -1}};
    // The picker's value is moved by a fixed number of seconds, so stepping past midnight also
    // moves its date.
    for (const auto& step : kSteps)
        if (keyword == QLatin1String(step.keyword))
            return value.addSecs(step.seconds);
    if (keyword == QLatin1String("SET TIME")) {
        // "SET TIME" ignores the picker's own value and its date: the result is always today at
        // the parsed time.
        const QTime time = parseShortTime(timeText);
        if (time.isValid())
            return QDateTime(today, time);
    }
    return std::nullopt;
}

std::optional<QDate> dateStep(const QString& keyword, QDate value, QDate today, const QString& dateText)
{
    if (keyword == QLatin1String("+ DATE"))
        return value.addDays(1);
    if (keyword == QLatin1String("- DATE"))
        return value.addDays(-1);
    if (keyword == QLatin1String("TODAY"))
        return today;
    if (keyword == QLatin1String("SET DATE")) {
        const QDate date = parseShortDate(dateText);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QString> counterStep(const QString& keyword, const QString& text)
{
    double step = 0;
    if (keyword == QLatin1String("+ NUMBER"))
        step = 1;
    else if (keyword == QLatin1String("- NUMBER"))
        step = -1;
    else
        return std::nullopt;
    // The step is added to the numeric start of the text and the sign is then dropped, so "-3"
    // with "+ NUMBER" gives -2 and is written as 2, while "5" gives 6.
    return numberTextWithSign(std::fabs(numericPrefix(text) + step));
}

} // namespace zarvo
