/*
 * Checks the short date and time parsers used in macro text. A date is a day, a three-letter
 * English month in any case and a two- or four-digit year, or dd/mm/yy, with surrounding blanks
 * ignored. Unknown months, impossible days and placeholder text give a null QDate.
 */
#include "common/day_number.h"
#include "player/macros/macro_dates.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(MacroDates, ShortDatesAndTimesReadBackWhatIsWritten)
{
    const struct {
        QString text;
        QDate date;
    } dates[] = {
        {"5 Mar 07", QDate(2007, 3, 5)},
        {"15 mar 2007", QDate(2007, 3, 15)},
        {" 31 DEC 29 ", QDate(2029, 12, 31)},
        {"1 Jan 30", QDate(1930, 1, 1)},
        {"05/03/07", QDate(2007, 3, 5)},
        {"5 Mrz 07", QDate()},
        {"31 Feb 07", QDate()},
        {"dd/mm/yy", QDate()},
        {"", QDate()},
    };
    // Two-digit years up to 29 fall in the 2000s and 30 or more in the 1900s, as the 31 DEC 29 and
    // 1 Jan 30 cases show.
    for (const auto& c : dates)
        EXPECT_EQ(parseShortDate(c.text), c.date) << c.text.toStdString();
    // Steps through 2026 seventeen days at a time, checking that what formatShortDate writes
    // parses back to the same day.
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(17))
        EXPECT_EQ(parseShortDate(formatShortDate(day)), day);

    EXPECT_EQ(parseShortTime(QStringLiteral("14:30:00")), QTime(14, 30));
    EXPECT_EQ(parseShortTime(QStringLiteral(" 9:05 ")), QTime(9, 5));
    EXPECT_FALSE(parseShortTime(QStringLiteral("25:00:00")).isValid());
    EXPECT_FALSE(parseShortTime(QStringLiteral("hh:mm:ss")).isValid());
}
