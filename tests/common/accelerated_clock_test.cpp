/*
 * Tests a clock whose station time is its start plus rate times the real time elapsed, where a
 * DrivenCounter lets the test set that real time exactly. Station time is counted in absolute time
 * and shown in local time, so days with a clock change look 23 or 25 hours long. The file also
 * tests how timer intervals meant in station milliseconds are scaled down by the clock's rate.
 */
#include "common/accelerated_clock.h"
#include "common/station_timer.h"
#include "driven_clock.h"
#include "scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace zarvo;
using namespace std::chrono_literals;

// For example, at rate 240, 15 real minutes are 60 station hours, so 09:00 on 1 June becomes 21:00
// on 3 June; at rate 60, 250 ms become 15 s.
TEST(AcceleratedClock, RunsRateTimesFasterThanTheRealTimeSinceItsStart)
{
    const struct {
        double rate;
        std::chrono::nanoseconds real;
        const char* station;
    } cases[] = {
        {1, 0ns, "2026-06-01 09:00:00"},
        {1, 90s, "2026-06-01 09:01:30"},
        {60, 1s, "2026-06-01 09:01:00"},
        {60, 250ms, "2026-06-01 09:00:15"},
        {240, 15min, "2026-06-03 21:00:00"},
        {240, 6min, "2026-06-02 09:00:00"},
    };
    for (const auto& c : cases) {
        DrivenCounter counter;
        const AcceleratedClock clock(localMoment("2026-06-01 09:00:00"), c.rate, counter.source());
        counter.elapsed = c.real;
        EXPECT_EQ(momentText(clock.now()), c.station) << c.rate << " " << c.real.count();
        EXPECT_EQ(clock.rate(), c.rate);
    }
}

// With no counter the real time is unknown, so only the start bound and steady growth can be
// checked.
TEST(AcceleratedClock, WithoutADrivenCounterItRunsOnTheSteadyClock)
{
    const QDateTime start = localMoment("2026-06-01 09:00:00");
    const AcceleratedClock clock(start, 240);
    const QDateTime first = clock.now();
    EXPECT_GE(first, start);
    EXPECT_GE(clock.now(), first);
}

TEST(AcceleratedClock, DaysWhoseClocksChangeLastTwentyThreeAndTwentyFiveHours)
{
    // The time zone is fixed for the test so the clock-change dates below fall where expected.
    const ScopedTimeZone london("Europe/London");
    const struct {
        const char* start;
        std::chrono::seconds stationElapsed;
        const char* station;
    } cases[] = {
        // Spring: at 01:00 the clocks go forward to 02:00.
        {"2026-03-29 00:00:00", 59min, "2026-03-29 00:59:00"},
        {"2026-03-29 00:00:00", 60min, "2026-03-29 02:00:00"},
        {"2026-03-29 00:30:00", 1h, "2026-03-29 02:30:00"},
        {"2026-03-29 00:00:00", 23h - 1s, "2026-03-29 23:59:59"},
        {"2026-03-29 00:00:00", 23h, "2026-03-30 00:00:00"},
        // Autumn: at 02:00 the clocks go back to 01:00, so 01:xx comes twice.
        {"2026-10-25 00:00:00", 1h, "2026-10-25 01:00:00"},
        {"2026-10-25 00:00:00", 2h, "2026-10-25 01:00:00"},
        {"2026-10-25 00:00:00", 3h, "2026-10-25 02:00:00"},
        {"2026-10-25 00:00:00", 24h, "2026-10-25 23:00:00"},
        {"2026-10-25 00:00:00", 25h, "2026-10-26 00:00:00"},
    };
    for (const auto& c : cases) {
        DrivenCounter counter;
        const AcceleratedClock clock(localMoment(c.start), 60, counter.source());
        // Dividing by the rate turns the station time wanted into the real time to feed the
        // counter.
        counter.elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(c.stationElapsed) / 60;
        EXPECT_EQ(momentText(clock.now()), c.station) << c.start << " + " << c.stationElapsed.count() << " s";
    }
}

// The cases fit station milliseconds divided by the rate, rounded, with at least 1. So 1000 / 60 =
// 16.7 gives 17, 150 / 60 = 2.5 gives 3 and 100 / 240 gives 1. A rate of zero or below leaves the
// interval unscaled.
TEST(StationTimer, IntervalsShrinkWithTheRateButNeverBelowAMillisecond)
{
    const struct {
        int stationMs;
        double rate;
        int realMs;
    } cases[] = {
        {100, 1, 100}, {30000, 1, 30000}, {100, 60, 2},    {1000, 60, 17}, {150, 60, 3},
        {30000, 240, 125}, {100, 240, 1}, {1000, 240, 4}, {100, 0, 100},  {100, -5, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stationTimerInterval(c.stationMs, c.rate), c.realMs) << c.stationMs << " at " << c.rate;

    DrivenCounter counter;
    const AcceleratedClock fast(localMoment("2026-06-01 09:00:00"), 60, counter.source());
    const SystemClock real;
    QTimer timer;
    // setStationInterval takes the rate from the clock it is given, so the plain system clock
    // leaves 1000 unchanged.
    setStationInterval(timer, 1000, fast);
    EXPECT_EQ(timer.interval(), 17);
    setStationInterval(timer, 1000, real);
    EXPECT_EQ(timer.interval(), 1000);
}
