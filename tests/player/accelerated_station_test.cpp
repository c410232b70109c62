#include "common/accelerated_clock.h"
#include "player/automation/log_file_name.h"
#include "player/automation/schedule_log.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/macro_runner.h"
#include "player/macros/remote_ports.h"
#include "player/players/players.h"
#include "player/services/level_monitor.h"
#include "player/services/mixer_window_state.h"
#include "player/services/time_check.h"
#include "driven_clock.h"
#include "scoped_time_zone.h"
#include "temp_station.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zarvo;
using namespace std::chrono_literals;

namespace {

// A station on a clock `rate` times faster than real time, whose real time the test
// moves (or, not driven by the test, the steady clock's).
struct AcceleratedStation
{
    AcceleratedStation(const QDateTime& start, double rate, bool drivenByTest = true)
        : clock(start, rate, drivenByTest ? real.source() : AcceleratedClock::Elapsed()), station(dir.path(), clock)
    {
        station.datePickers().setAll(station.stationTime().date());
        // A station past its start-up: the log timer and the macro runner act only once
        // the first catalogue and the recovery files are in, which these tests do not
        // wait for.
        station.startupGate().open();
    }
    void passStation(std::chrono::milliseconds stationTime)
    {
        real.elapsed += std::chrono::duration_cast<std::chrono::nanoseconds>(stationTime) / qint64(clock.rate());
    }

    TempStation dir;
    DrivenCounter real;
    AcceleratedClock clock;
    Station station;
};

} // namespace

TEST(AcceleratedStation, EveryTimerOfTheStationRunsOnStationTime)
{
    AcceleratedStation a(localMoment("2026-06-01 09:00:00"), 60);
    Station& s = a.station;
    const struct {
        const char* timer;
        QTimer& timer_;
        int interval;
    } cases[] = {
        {"update_time_timer_1", s.update_time_timer_1(), 2},
        {"end_program_timer", s.end_program_timer(), 2},
        {"Macro_run_timer", s.Macro_run_timer(), 2},
        {"Log_timer", s.Log_timer(), 17},
        {"reload_catalog_timer", s.reload_catalog_timer(), 500},
        {"level_monitor_timer", s.levelMonitor().level_monitor_timer(), 2},
        {"system_control_timer", s.remotes().parallel().system_control_timer(), 3},
        {"mixer Timer1", s.mixerWindow().Timer1(), 33},
        // The time check measures the computer's real clock: it keeps its 30 s.
        {"set_time", s.timeCheck().set_time(), 30000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.timer_.interval(), c.interval) << c.timer;
}

TEST(AcceleratedStation, AMinutesWaitEndsAfterAMinuteOfStationTimeThatIsASecondOfRealTime)
{
    // Over the spring change: the minute from 00:59:30 ends at 02:00:30.
    const ScopedTimeZone london("Europe/London");
    AcceleratedStation a(localMoment("2026-03-29 00:59:30"), 60);
    a.dir.write("minute.mac", "*Wait Number of seconds*60*\r\n*Save Program*Player 1*Filename*after.prg*\r\n");
    a.station.macros().Run_Macro_command(QStringLiteral("*Run Macro*Filename*minute.mac*"));
    // The runner ticks as often as its timer does at this rate.
    const auto tickReal = std::chrono::milliseconds(a.station.Macro_run_timer().interval());
    QDateTime savedAt;
    std::chrono::nanoseconds savedAfter{};
    for (int tick = 0; tick < 5000 && !savedAt.isValid(); ++tick) {
        a.real.elapsed += tickReal;
        a.station.Macro_run_timer_Timer();
        if (a.dir.exists("after.prg")) {
            savedAt = a.station.stationTime();
            savedAfter = a.real.elapsed;
        }
    }
    ASSERT_TRUE(savedAt.isValid());
    // The save runs on the tick after the one that ends the wait.
    const QDateTime end = localMoment("2026-03-29 02:00:30");
    EXPECT_GE(savedAt, end) << momentText(savedAt).toStdString();
    EXPECT_LE(savedAt, end.addMSecs(2 * tickReal.count() * 60)) << momentText(savedAt).toStdString();
    EXPECT_GE(savedAfter, 1s);
    EXPECT_LE(savedAfter, 1s + 2 * tickReal);
}

TEST(AcceleratedStation, WithItsOwnTimersTheWaitAndTheLineAfterItKeepStationTime)
{
    AcceleratedStation a(QDateTime(QDate(2026, 6, 1), QTime(9, 0, 0)), 60, false);
    a.dir.write("minute.mac", "*Wait Number of seconds*60*\r\n*Save Program*Player 1*Filename*after.prg*\r\n");
    const QDateTime queuedAt = a.station.stationTime();
    a.station.macros().Run_Macro_command(QStringLiteral("*Run Macro*Filename*minute.mac*"));
    QDateTime savedAt;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (a.dir.exists("after.prg")) {
            savedAt = a.station.stationTime();
            loop.quit();
        }
    });
    // A hang guard, far beyond the real second the wait takes.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    look.start(1);
    a.station.Macro_run_timer().start();
    loop.exec();
    a.station.Macro_run_timer().stop();
    ASSERT_TRUE(savedAt.isValid()) << "the macro never went past its wait";
    // The wait's absolute form keeps whole seconds: it ends within the second before.
    EXPECT_GE(queuedAt.msecsTo(savedAt), 59000) << momentText(savedAt).toStdString();
}

TEST(AcceleratedStation, TheDaysLogAndReportsFollowTheStationDateOverTheShortAndTheLongDay)
{
    const ScopedTimeZone london("Europe/London");
    const struct {
        const char* dayStart;
        std::chrono::hours length;
        QDate day;
        QDate next;
    } days[] = {
        {"2026-03-29 00:00:00", 23h, QDate(2026, 3, 29), QDate(2026, 3, 30)},
        {"2026-10-25 00:00:00", 25h, QDate(2026, 10, 25), QDate(2026, 10, 26)},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.dayStart);
        AcceleratedStation a(localMoment(d.dayStart), 60);
        Station& s = a.station;
        s.settings().edit([&](PlayerSettingsValues& v) { v.Played_file_dir = a.dir.path(); });
        const PlayerSettingsValues& v = s.settings().values();
        const QString todaysLog = logFileNameOfDay(d.day, v.Log_type, v.Log_extension);
        const QString nextLog = logFileNameOfDay(d.next, v.Log_type, v.Log_extension);
        a.dir.write(todaysLog, "");
        a.dir.write(nextLog, "");

        // Ten seconds before the day's end, however long the day was.
        a.passStation(std::chrono::duration_cast<std::chrono::milliseconds>(d.length) - 10s);
        EXPECT_EQ(momentText(s.stationTime()), d.day.toString(Qt::ISODate) + " 23:59:50");
        s.Log_timer_Timer();
        EXPECT_EQ(s.scheduleLog().log_file_loaded(), todaysLog);
        s.playedMaterial().write_to_played_file(QStringLiteral("Rock\\late.mp3"), QString(), false, 10);

        // Forty seconds on, a log tick every second and a reload tick every thirty.
        for (int second = 1; second <= 40; ++second) {
            a.passStation(1s);
            if (second % 30 == 0)
                s.reload_catalog_timer_Timer();
            s.Log_timer_Timer();
        }
        EXPECT_EQ(s.datePickers().logDate(), d.next);
        EXPECT_EQ(s.scheduleLog().log_file_loaded(), nextLog);
        s.playedMaterial().write_to_played_file(QStringLiteral("Rock\\early.mp3"), QString(), false, 10);
        const QString dayName = d.day.toString(QStringLiteral("dd-MM-yy"));
        const QString nextName = d.next.toString(QStringLiteral("dd-MM-yy"));
        EXPECT_EQ(a.dir.read("Played_Music_" + dayName + ".csv"), "23:59:50 , 00:00:10.00 , Rock\\late.mp3\r\n");
        EXPECT_EQ(a.dir.read("Played_Music_" + nextName + ".csv"), "00:00:30 , 00:00:10.00 , Rock\\early.mp3\r\n");
    }
}
