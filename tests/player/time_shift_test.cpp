#include "player/models/time_shift.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(TimeShift, MovesTheClockByAtMostADayEitherWay)
{
    const QDateTime clock(QDate(2026, 12, 12), QTime(10, 0, 0));
    const struct {
        const char* shift;
        QDateTime station;
        bool inRange;
    } cases[] = {
        {"0", clock, true},
        {"3600", clock.addSecs(3600), true},
        {"-1.25", clock.addMSecs(-1250), true},
        {"abc", clock, true},
        {"86400", clock.addDays(1), true},
        {"1e300", clock.addDays(1), false},
        {"-1e300", clock.addDays(-1), false},
        {"1e999", clock.addDays(1), false},
        {"-86400.001", clock.addDays(-1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shiftedTime(clock, QString::fromLatin1(c.shift)), c.station) << c.shift;
        EXPECT_EQ(isTimeShiftInRange(QString::fromLatin1(c.shift)), c.inRange) << c.shift;
    }
}
