/*
 * Tests that macro commands reach the panel state of a Station's schedule log. The commands cover
 * the target player, scroll mode, the from and to times, and hour and minute steps taken from the
 * time already set. A full Station is built over a temporary directory and a manual clock instead
 * of the shared fixture.
 */
#include "player/automation/schedule_log.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// The log panel's commands reach the station's schedule log through the macro language.
class ScheduleLogMacrosTest : public ::testing::Test
{
protected:
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    // Declared after dir and clock, which it is built from.
    Station station{dir.path(), clock};
    LogPanelState& panel() { return station.scheduleLog().panel(); }
    void run(const char* command) { station.macros().Run_Macro_command(QString::fromLatin1(command)); }
};

TEST_F(ScheduleLogMacrosTest, PanelCommandsChangeTheLogPanel)
{
    run("*Log Program To Player*Player 2*");
    EXPECT_EQ(panel().Log_option_player(), 1);
    run("*Log Program To Player*Player 1*");
    EXPECT_EQ(panel().Log_option_player(), 0);

    // Scroll starts on, so Toggle after Off must bring it back on.
    ASSERT_TRUE(panel().Auto_scroll());
    run("*Log Scroll mode*Off*");
    EXPECT_FALSE(panel().Auto_scroll());
    run("*Log Scroll mode*Toggle*");
    EXPECT_TRUE(panel().Auto_scroll());

    run("*Log From Time*Set Time*10:15:00*");
    run("*Log To Time*Set Time*11:45:30*");
    EXPECT_EQ(panel().Log_program_start_time(), QTime(10, 15, 0));
    EXPECT_EQ(panel().Log_program_end_time(), QTime(11, 45, 30));
}

TEST_F(ScheduleLogMacrosTest, TimeStepsMoveThePickersFromWhereTheyStand)
{
    run("*Log To Time*Set Time*11:00:00*");
    // The step is taken from the time just set, 11:00:00, not from the clock.
    run("*Log To Time*+ Hours*");
    EXPECT_EQ(panel().Log_program_end_time(), QTime(12, 0, 0));
    run("*Log From Time*Set Time*08:30:00*");
    run("*Log From Time*- Min*");
    EXPECT_EQ(panel().Log_program_start_time(), QTime(8, 29, 0));
}

} // namespace
