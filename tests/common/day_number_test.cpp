/*
 * Tests day numbers, which count days and a fraction of a day from 30 December 1899, together with
 * conversion both ways, the years that have a day number, and the text forms of dates, times and
 * lengths.
 */
#include "common/day_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zarvo;

// For example, 1 January 2000 at noon is 36526 whole days plus 0.5. Before day 0 the fraction
// counts away from zero, so 06:00 on 29 December is -1.25, not -0.75.
TEST(DayNumber, CountsDaysFromTheThirtiethOfDecember1899)
{
    const struct {
        QDateTime moment;
        double day;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        {QDateTime(QDate(2026, 12, 12), QTime(6, 0)), 46368.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(dayNumberFromDateTime(c.moment), c.day) << c.moment.toString().toStdString();
        EXPECT_EQ(dateTimeFromDayNumber(c.day), c.moment) << c.day;
    }
}

TEST(DayNumber, RoundTripsToTheMillisecondAndRoundsUpIntoTheNextDay)
{
    const QDateTime moment(QDate(2026, 3, 29), QTime(23, 59, 59, 999));
    EXPECT_EQ(dateTimeFromDayNumber(dayNumberFromDateTime(moment)), moment);
    // This value lies less than a millisecond before midnight and rounds into the next day; NaN
    // gives an invalid moment.
    EXPECT_EQ(dateTimeFromDayNumber(46110.99999999999), QDateTime(QDate(2026, 3, 30), QTime(0, 0)));
    EXPECT_FALSE(dateTimeFromDayNumber(std::nan("")).isValid());
}

// Negative numbers keep their fraction apart from the day, so -657434.75 is 18:00 on 1 January
// 100. Anything past either end of the range, including infinity, gives an invalid moment.
TEST(DayNumber, OnlyTheYears100To9999HaveDayNumbers)
{
    const struct {
        double day;
        QDateTime moment; // invalid: out of range
    } cases[] = {
        {-657434, QDateTime(QDate(100, 1, 1), QTime(0, 0))},
        {-657434.75, QDateTime(QDate(100, 1, 1), QTime(18, 0))},
        {2958465.5, QDateTime(QDate(9999, 12, 31), QTime(12, 0))},
        {-657435, QDateTime()},
        {2958466, QDateTime()},
        {1e300, QDateTime()},
        {-1e300, QDateTime()},
        {463e69, QDateTime()},
        {9.3e18, QDateTime()},
        {std::numeric_limits<double>::infinity(), QDateTime()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDayNumberInRange(c.day), c.moment.isValid()) << c.day;
        EXPECT_EQ(dateTimeFromDayNumber(c.day), c.moment) << c.day;
    }
}

TEST(DayNumber, DisplayForms)
{
    const QDateTime moment(QDate(2026, 1, 5), QTime(7, 8, 9));
    EXPECT_EQ(formatHms(moment.time()), QStringLiteral("07:08:09"));
    EXPECT_EQ(formatDateDDMMYY(moment.date()), QStringLiteral("05/01/26"));
    EXPECT_EQ(formatLogStamp(moment), QStringLiteral("05/01/2026 07:08:09"));
    EXPECT_EQ(formatReportStamp(moment), QStringLiteral("05-01-26  07:08:09"));
    EXPECT_EQ(formatShortDate(moment.date()), QStringLiteral("5 Jan 26"));
}

// Fractions of a second are dropped, lengths wrap at 24 hours and negative lengths show as zero.
TEST(DayNumber, LengthsAsHoursMinutesSeconds)
{
    EXPECT_EQ(formatSecondsAsHms(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(formatSecondsAsHms(59.99), QStringLiteral("00:00:59"));
    EXPECT_EQ(formatSecondsAsHms(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(formatSecondsAsHms(86400 + 61), QStringLiteral("00:01:01"));
    EXPECT_EQ(formatSecondsAsHms(-5), QStringLiteral("00:00:00"));
}
