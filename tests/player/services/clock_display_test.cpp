/*
 * Tests the spoken-time formatter, the split of the program clock's day number into day and time,
 * and ClockDisplay. The display is tested both inside a Station, where Time_shift comes from the
 * settings, and on its own with an injected clock, sponsorship total and hour-check callback. In
 * the Station tests, Log_timer_Timer refreshes the display after each settings change.
 */
#include "player/services/clock_display.h"

#include "player/core/station.h"
#include "player/services/program_clock.h"
#include "player/services/time_in_words.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

TEST(TimeInWords, ReadsTheDialAsPresentersSayIt)
{
    // Past the half hour reads as minutes to the next hour, so 12:31 is "Twenty Nine To One";
    // hours 0 and 12 both read as Twelve.
    const struct {
        int hour, minute;
        const char* words;
    } cases[] = {
        {0, 0, "Twelve O'clock"},         {0, 40, "Twenty To One"},      {12, 31, "Twenty Nine To One"},
        {23, 59, "One To Twelve"},        {11, 27, "Twenty Seven Past Eleven"},
        {3, 30, "Half Past Three"},       {3, 0, "Three O'clock"},       {11, 45, "Quarter To Twelve"},
        {12, 0, "Twelve O'clock"},        {13, 15, "Quarter Past One"},  {22, 1, "One Past Ten"},
        {21, 38, "Twenty two To Ten"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeInWords(c.hour, c.minute), QString::fromLatin1(c.words)) << c.hour << ":" << c.minute;
    EXPECT_EQ(hourWords().size(), 13);
    EXPECT_EQ(minuteWords().size(), 31);
}

TEST(ProgramClock, SplitsTheLocalMomentIntoDayAndTime)
{
    // 18:00 on 1 January 1900 is day 2 plus 18/24 = 0.75, so day 0 falls on 30 December 1899.
    const ManualClock clock(QDateTime(QDate(1900, 1, 1), QTime(18, 0, 0)));
    EXPECT_DOUBLE_EQ(Get_date_time(clock), 2.75);
    EXPECT_DOUBLE_EQ(get_date(clock), 2);
    EXPECT_DOUBLE_EQ(get_time(clock), 0.75);
}

class StationClock : public ::testing::Test
{
protected:
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0))};
    Station station{dir.path(), clock};
};

TEST_F(StationClock, TheShiftMovesTheDisplayedTimeAndCaption)
{
    // The shift is a count of seconds held as text: 3600 moves 10:00 to 11:00.
    station.settings().edit([](PlayerSettingsValues& v) { v.Time_shift = QStringLiteral("3600"); });
    station.Log_timer_Timer();
    const ClockDisplay& display = station.clockDisplay();
    EXPECT_EQ(display.timeInWordsText(), "Eleven O'clock");
    EXPECT_TRUE(display.currentTime1Text().startsWith("11:00:00 ")) << display.currentTime1Text().toStdString();
    EXPECT_EQ(display.caption(), "ZARVO PLAYER - " + ClockDisplay::versionText() + " - Eleven O'clock --> "
                                     + display.currentTime1Text());
    EXPECT_TRUE(ClockDisplay::versionText().startsWith("V "));

    // A shift backwards, fractional: 09:59:59.5 reads one minute to ten.
    station.settings().edit([](PlayerSettingsValues& v) { v.Time_shift = QStringLiteral("-0.5"); });
    station.Log_timer_Timer();
    EXPECT_EQ(display.timeInWordsText(), "One To Ten");
    // Not a number: no shift.
    station.settings().edit([](PlayerSettingsValues& v) { v.Time_shift = QStringLiteral("soon"); });
    station.Log_timer_Timer();
    EXPECT_EQ(display.timeInWordsText(), "Ten O'clock");
}

TEST(ClockDisplayTest, ShowsTheHoursSponsorshipAndStartsItAgainOnStationTime)
{
    TempStation dir;
    ErrorLog errorLog{dir.file("Errors Encountered.txt"), [] { return QDateTime::currentDateTime(); }};
    QDateTime now(QDate(2026, 12, 12), QTime(13, 59, 50));
    // The sponsorship total in seconds: 75 shows as 00:01:15.
    double total = 75;
    QList<QDateTime> hourChecks;
    // The display takes the error log, the current time, the sponsorship total and a callback that
    // receives the time on every tick.
    ClockDisplay display({errorLog, [&] { return now; }, [&] { return total; },
                          [&](const QDateTime& at) { hourChecks.append(at); }});
    display.Time_in_word();
    EXPECT_EQ(display.sponTimeText(), "Spons. Time 00:01:15");
    EXPECT_EQ(display.timeInWordsText(), "One To Two");
    // Moving past 14:00 changes the words to the new hour.
    now = QDateTime(QDate(2026, 12, 12), QTime(14, 0, 1));
    display.Time_in_word();
    // Every tick hands the played log the station time, which starts the total again
    // when the hour has changed (see the played-material tests for the hour rule).
    EXPECT_EQ(hourChecks, QList<QDateTime>({QDateTime(QDate(2026, 12, 12), QTime(13, 59, 50)), now}));
    EXPECT_EQ(display.timeInWordsText(), "Two O'clock");
}

} // namespace
