/*
 * Checks autoStartDue, which reports an auto start only when the box is checked, the date is valid
 * and equal to today, and now falls in the same whole second as the set time.
 */
#include "player/players/auto_start_check.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(AutoStartCheck, PressesPlayOnlyInTheSecondOfTheAutoStartMoment)
{
    const QDate day(2026, 12, 12);
    const struct {
        bool checked;
        QDate date;
        QTime time;
        QDateTime now;
        bool due;
    } cases[] = {
        {true, day, QTime(10, 0, 0), QDateTime(day, QTime(10, 0, 0, 0)), true},
        {true, day, QTime(10, 0, 0), QDateTime(day, QTime(10, 0, 0, 900)), true},
        {true, day, QTime(10, 0, 0, 500), QDateTime(day, QTime(10, 0, 0, 100)), true},
        {true, day, QTime(10, 0, 0), QDateTime(day, QTime(10, 0, 1)), false},
        {true, day, QTime(10, 0, 0), QDateTime(day, QTime(9, 59, 59, 999)), false},
        {true, day.addDays(1), QTime(10, 0, 0), QDateTime(day, QTime(10, 0, 0)), false},
        {false, day, QTime(10, 0, 0), QDateTime(day, QTime(10, 0, 0)), false},
        {true, QDate(), QTime(10, 0, 0), QDateTime(day, QTime(10, 0, 0)), false},
    };
    // Milliseconds are dropped from both sides. 10:00:00.500 and 10:00:00.100 share one second,
    // while 10:00:01 and 09:59:59.999 do not.
    for (const auto& c : cases)
        EXPECT_EQ(autoStartDue(c.checked, c.date, c.time, c.now), c.due)
            << c.date.toString().toStdString() << " " << c.time.toString().toStdString() << " "
            << c.now.toString().toStdString();
}
