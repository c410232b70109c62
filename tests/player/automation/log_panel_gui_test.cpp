/*
 * Builds the main window over a Station that runs on a manual clock in a temporary folder, then
 * drives the log panel through that window. The first test waits on the schedule log's real timer
 * until it loads the day's log and scrolls to the next event. The second runs the timer once by
 * hand, then checks that each panel control writes to the settings or the log-panel model. It also
 * checks that a change made in those models shows up in the controls.
 */
#include "player/ui/form1.h"

#include "player/automation/schedule_log.h"
#include "player/core/station.h"
#include "player/players/players.h"
#include "player/ui/log/log_panel.h"
#include "temp_station.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// The main window over a station whose "Other" log of 1 June 2024 holds twelve events
// from 09:00 on, one a minute; nothing is catalogued, so nothing is programmed.
class LogPanelTest : public ::testing::Test
{
protected:
    LogPanelTest()
    {
        QByteArray bytes;
        for (int i = 0; i < 12; ++i) {
            // Line i is "09:ii:00", then the reference 100+i in five digits and "Event i", padded
            // to 46 characters so that "0030" starts at column 47 as in the Other layout. For i =
            // 4 that is "09:04:00 00104 Event 4".
            bytes += QStringLiteral("09:%1:00 %2 Event %3")
                         .arg(i, 2, 10, QLatin1Char('0'))
                         .arg(100 + i, 5, 10, QLatin1Char('0'))
                         .arg(i)
                         .leftJustified(46)
                         .toLatin1()
                     + "0030\r\n";
        }
        // The extension of the settings file a new station starts with.
        dir.write(QStringLiteral("l010624.Log"), bytes);
    }
    // Runs after the constructor has built the form over the station.
    void SetUp() override { station.Form_Load(); }

    LogPanel& panel() { return *form.logPanel(); }

    TempStation dir;
    // At 09:03:30 the next event is Event 4, at 09:04:00.
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 3, 30))};
    Station station{dir.path(), clock};
    Form1 form{station};
};

} // namespace

TEST_F(LogPanelTest, TheLogTimerLoadsTheDaysLogAndThePanelShowsSevenRowsFromTheNextEvent)
{
    ASSERT_EQ(form.logPanel()->parentWidget(), static_cast<QWidget*>(form.logFrame()));
    // Waits on the live timer, up to three seconds for each tick.
    QSignalSpy ticks(&station.scheduleLog(), &ScheduleLog::clockChanged);
    ASSERT_TRUE(ticks.wait(3000));
    EXPECT_EQ(station.scheduleLog().log_file_loaded(), "l010624.Log");
    // The second tick scrolls to the next event, once the range is known.
    ASSERT_TRUE(ticks.wait(3000));
    // Row 0 shows Event 4. "00104" is displayed as "104" and "0030" as "30".
    EXPECT_EQ(panel().cell(0, 0)->text(), "09:04:00");
    EXPECT_EQ(panel().cell(0, 1)->text(), "104");
    EXPECT_EQ(panel().cell(0, 2)->text(), "Event 4");
    EXPECT_EQ(panel().cell(0, 4)->text(), "30");
    EXPECT_EQ(panel().cell(6, 0)->text(), "09:10:00");
    EXPECT_EQ(panel().cell(6, 0)->objectName(), "log_time_6");
    EXPECT_FALSE(panel().scrollBar()->isEnabled());
    // The bar stays disabled while auto scroll is on, and its maximum of 11 is the index of the
    // twelfth event.
    EXPECT_EQ(panel().scrollBar()->maximum(), 11);
    EXPECT_EQ(form.currentTimeLabel()->text(), "09:03:30 Next Event 09:04:00");
    EXPECT_EQ(panel().logDate()->date(), QDate(2024, 6, 1));
}

TEST_F(LogPanelTest, TheControlsChangeTheModelsAndFollowThem)
{
    // One tick by hand loads the log without waiting on the timer.
    station.scheduleLog().Log_timer_Timer();
    panel().autoScroll()->click();
    EXPECT_FALSE(station.scheduleLog().panel().Auto_scroll());
    EXPECT_TRUE(panel().scrollBar()->isEnabled());
    panel().scrollBar()->setValue(9);
    EXPECT_EQ(panel().cell(0, 2)->text(), "Event 9");
    // At position 9 the panel shows Events 9 to 11. Row 3 would be a thirteenth event, so it is
    // empty.
    EXPECT_EQ(panel().cell(3, 2)->text(), "");

    panel().eventBreak()->click();
    EXPECT_FALSE(station.settings().values().Event_break);
    panel().logToPlayer()->click();
    EXPECT_FALSE(station.settings().values().Log_to_player);
    panel().playerOption(1)->click();
    EXPECT_EQ(station.scheduleLog().panel().Log_option_player(), 1);
    panel().startTime()->setTime(QTime(9, 5, 0));
    EXPECT_EQ(station.scheduleLog().panel().Log_program_start_time(), QTime(9, 5, 0));

    // The models change (a macro command, a settings load): the panel follows.
    station.settings().edit([](PlayerSettingsValues& v) { v.Event_break = true; });
    EXPECT_TRUE(panel().eventBreak()->isChecked());
    station.scheduleLog().panel().setLog_program_end_time(QTime(9, 30, 0));
    EXPECT_EQ(panel().endTime()->time(), QTime(9, 30, 0));
    // Turning auto scroll back on disables the bar and returns the rows to the next event.
    station.scheduleLog().setAuto_scroll(true);
    EXPECT_TRUE(panel().autoScroll()->isChecked());
    EXPECT_FALSE(panel().scrollBar()->isEnabled());
    EXPECT_EQ(panel().cell(0, 0)->text(), "09:04:00");
}
