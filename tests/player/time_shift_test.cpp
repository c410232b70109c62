/*
 * Tests the time-shift setting, which is text in seconds. A shift is clamped to one day either
 * way, text that is not a number counts as no shift, and isTimeShiftInRange reports whether
 * clamping was needed. StationClock adds the current setting to the computer clock and follows
 * later edits to it.
 */
#include "player/models/time_shift.h"

#include "common/clock.h"
#include "player/models/player_settings.h"
#include "player/models/station_clock.h"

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
    // "abc" gives no shift and counts as in range. Exactly 86400 counts as in range, while
    // -86400.001 is clamped to -1 day and reported out of range.
    for (const auto& c : cases) {
        EXPECT_EQ(shiftedTime(clock, QString::fromLatin1(c.shift)), c.station) << c.shift;
        EXPECT_EQ(isTimeShiftInRange(QString::fromLatin1(c.shift)), c.inRange) << c.shift;
    }
}

TEST(TimeShift, TheStationClockFollowsTheSettingAsItChanges)
{
    // 30 seconds before the end of 2026, a 45-second shift crosses into 2027: 23:59:30 + 45 s =
    // 00:00:15.
    ManualClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
    PlayerSettings settings;
    const StationClock station(clock, settings);
    EXPECT_EQ(station.now(), clock.now());
    settings.edit([](PlayerSettingsValues& v) { v.Time_shift = QStringLiteral("45"); });
    EXPECT_EQ(station.now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 15)));
    // Advancing 1.5 s moves both clocks, and computerClock still gives the unshifted time.
    clock.advanceMs(1500);
    EXPECT_EQ(station.now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 16, 500)));
    EXPECT_EQ(station.computerClock().now(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 31, 500)));
}
