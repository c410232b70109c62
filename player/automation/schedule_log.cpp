/*
 * Loads the schedule log the log date names, follows station time through it and hands each group
 * of same-time events to the chosen player. Log_timer_Timer drives it every second: it keeps the
 * date at today while Scroll is on and reloads on a new name or a changed file. It then moves the
 * next-event marker and programs the next group once station time passes the group last handed
 * over. Times are compared as text. programming_ does the programming, groupTimes_ remembers due
 * times, and panel_ holds the scroll state the display reads.
 */
#include "player/automation/schedule_log.h"

#include "common/routine_error.h"
#include "player/automation/log_file_name.h"
#include "player/automation/log_file_reader.h"
#include "player/core/date_pickers.h"
#include "player/models/player_settings.h"
#include "player/players/players.h"

#include <QFileInfo>

namespace zarvo {
namespace {

const QString kMidnight = QStringLiteral("00:00:00");
// A scroll bar cannot count further than this; a longer log is shown from its start.
constexpr int kScrollableEvents = 32000;
// Fewer events than this fit the display with room to spare: no scrolling.
constexpr int kFirstScrollableCount = 10;

} // namespace

// programming_ is declared after services_, table_ and panel_, so the references it is given are
// to members already built; reordering those declarations would break that.
ScheduleLog::ScheduleLog(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      programming_(LogProgramming::Services{services_.settings, services_.datePickers, table_, panel_,
                                            services_.errorLog, services_.players, services_.catalogue,
                                            services_.carts})
{
    connect(&services_.datePickers, &DatePickers::changed, this, &ScheduleLog::keepLogDateToday);
    connect(&panel_, &LogPanelState::changed, this, &ScheduleLog::displayChanged);
}

QDate ScheduleLog::today() const
{
    return services_.clock.now().date();
}

QString ScheduleLog::stationTimeText() const
{
    return services_.stationTime().time().toString(QStringLiteral("hh:mm:ss"));
}

void ScheduleLog::keepLogDateToday()
{
    if (panel_.Auto_scroll() && services_.datePickers.logDate() != today())
        services_.datePickers.setLogDate(today());
}

QString ScheduleLog::logFileNameOfDay() const
{
    const PlayerSettingsValues& values = services_.settings.values();
    return zarvo::logFileNameOfDay(services_.datePickers.logDate(), values.Log_type, values.Log_extension);
}

void ScheduleLog::Read_log_file(const QString& log_file_name)
{
    const QString routine = QStringLiteral("Sub Read_log_file()");
    // Compared trimmed and case-insensitively against the name last asked for, so the
    // once-a-second call does nothing while the day stays the same.
    if (log_file_name.trimmed().toUpper() == logFileLoaded_.trimmed().toUpper())
        return;
    // Looked for once: a log that turns up later is read when the name changes.
    logFileLoaded_ = log_file_name;
    const QDate logDate = services_.datePickers.logDate();
    // True only when the previous log looked for was exactly the day before, as when the clock
    // passes midnight.
    const bool nextDay = loadedLogDate_.isValid() && loadedLogDate_.addDays(1) == logDate;
    loadedLogDate_ = logDate;
    QString path;
    trapErrors(services_.errorLog, routine, [&] {
        path = locateLogFile(log_file_name.trimmed(), services_.stationDirectory,
                             services_.settings.values().Search_dir_listbox[LogSearchList]);
    });
    // The old log's events are dropped whether or not the new one is found, so a missing log shows
    // an empty table.
    table_.clear();
    loadedPath_.clear();
    if (path.isEmpty()) {
        problems_.clear();
        Update_log_display();
        return;
    }
    readFound(path);
    // Both markers restart at midnight so the new log is tracked from its start. The group search
    // below starts at station time, or after midnight at an empty from_time, which sorts before
    // any non-empty time text.
    nextLogEvent_ = kMidnight;
    nextLogEventProgram_ = kMidnight;
    find_next_log_event();
    // Midnight passed while running: a group at midnight itself is due already, and
    // handed over with the new day's first group.
    if (services_.settings.values().Log_to_player)
        program_next_log_event(nextDay ? QString() : stationTimeText());
    Update_log_display();
}

void ScheduleLog::readFound(const QString& path)
{
    const QFileInfo file(path);
    loadedPath_ = path;
    loadedModified_ = file.lastModified();
    loadedSize_ = file.size();
    table_.replace(readLogFile(path, services_.settings.values().Log_type, services_.errorLog));
    checkProblems();
}

void ScheduleLog::reloadLogFile()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Read_log_file()"), [&] {
        if (logFileLoaded_.trimmed().isEmpty())
            return;
        const QString path = locateLogFile(logFileLoaded_.trimmed(), services_.stationDirectory,
                                           services_.settings.values().Search_dir_listbox[LogSearchList]);
        // Not found any more: table and problems clear, but the name stays, so Read_log_file will
        // not look again until the name changes.
        if (path.isEmpty()) {
            loadedPath_.clear();
            table_.clear();
            problems_.clear();
        } else {
            // The groups already handed to the players stay handed over: the
            // programmed-up-to time is kept.
            readFound(path);
            find_next_log_event();
        }
        Update_log_display();
    });
}

void ScheduleLog::checkLogFileChanged()
{
    if (loadedPath_.isEmpty())
        return;
    const QFileInfo file(loadedPath_);
    // A vanished file, or a new modified time or size, triggers a reload.
    if (file.exists() && file.lastModified() == loadedModified_ && file.size() == loadedSize_)
        return;
    reloadLogFile();
}

void ScheduleLog::checkProblems()
{
    if (!services_.catalogue)
        return;
    // Problems are worked out afresh on every read; only the messages newMessages returns for this
    // log name are reported.
    problems_ = LogEventProblems::find(table_.events(), services_.catalogue());
    const QStringList messages = problemsTold_.newMessages(logFileLoaded_, table_.events(), problems_);
    if (services_.report) {
        for (const QString& message : messages)
            services_.report(QStringLiteral("Sub Read_log_file()"), {message});
    }
    emit displayChanged();
}

QString ScheduleLog::displayProblem(int row) const
{
    if (row < 0 || row >= kDisplayRows)
        return {};
    return problem(panel_.Log_scroll() + row + 1);
}

void ScheduleLog::Update_log_display()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Update_log_display()"), [&] {
        const int count = table_.count();
        // 25 events give a range of 0..24; 5 events, or 32000 and more, reset the view to the
        // first event with no scrolling.
        if (count >= kFirstScrollableCount && count < kScrollableEvents) {
            panel_.setScrollMaximum(count - 1);
        } else {
            panel_.setLog_scroll(0);
            panel_.setScrollMaximum(0);
        }
    });
    emit displayChanged();
}

LogEvent ScheduleLog::displayRow(int row) const
{
    const int item = panel_.Log_scroll() + row + 1;
    if (row < 0 || row >= kDisplayRows || !table_.hasEvent(item))
        return {};
    return table_.event(item);
}

void ScheduleLog::find_next_log_event()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub find_next_log_event()"), [&] {
        const QString now = stationTimeText();
        // Finds the first event at or after now. At 10:00:00 with events at 09:00:00, 10:00:00 and
        // 11:00:00 that is event 2, and Next_log_event becomes 11:00:00, the time of the event
        // after it. With Scroll on and a maximum of at least 2, Log_scroll becomes 1.
        for (int n = 1; n <= table_.count(); ++n) {
            if (table_.event(n).log_time < now)
                continue;
            // A last event leaves Next_log_event as it was, as does a log whose events all lie
            // before now.
            if (n < table_.count())
                nextLogEvent_ = table_.event(n + 1).log_time;
            if (panel_.Auto_scroll() && n <= panel_.scrollMaximum())
                panel_.setLog_scroll(n - 1);
            return;
        }
    });
}

void ScheduleLog::program_next_log_event(const QString& from_time)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub program_next_log_event()"), [&] {
        keepLogDateToday();
        int first = 0;
        for (int n = 1; n <= table_.count() && first == 0; ++n) {
            const LogEvent& event = table_.event(n);
            if (event.log_time > from_time && !event.Log_ref_no.isEmpty())
                first = n;
        }
        // No group left: the marker becomes from_time, so the timer tries again on its next tick.
        if (first == 0) {
            nextLogEventProgram_ = from_time;
            return;
        }
        const QString groupTime = table_.event(first).log_time;
        // The next group is handed over only once station time passes this marker: with groups at
        // 10:00:00 and 10:30:00, the second goes in on the first tick after 10:00:00.
        nextLogEventProgram_ = groupTime;
        const int target = panel_.Log_option_player() == 1 ? kDisplayRows : 0;
        const QDateTime due(services_.datePickers.logDate(), QTime::fromString(groupTime, QStringLiteral("HH:mm:ss")));
        bool started = false;
        bool timed = false;
        // The group is the run of consecutive events sharing the first event's time text.
        for (int n = first; n <= table_.count() && table_.event(n).log_time == groupTime; ++n) {
            const PlayerSettingsValues& values = services_.settings.values();
            if (table_.event(n).Log_ref_no.isEmpty() || !values.Log_to_player)
                continue;
            const int player = target == kDisplayRows ? 1 : 0;
            // Measured before each call so handedOver can see whether this event added a row.
            const int lengthBefore = services_.players.listLength(player);
            // Only the first event that goes in gets the break: started stays false while events
            // name no entry.
            if (values.Event_break && !started)
                started = programming_.Program_track_from_log(n, target, true, true) == QLatin1String("OK");
            else
                programming_.Program_track_from_log(n, target, true, false);
            // The group's first event that went in carries the group's time.
            if (!timed && due.isValid())
                timed = groupTimes_.handedOver(services_.players, player, lengthBefore, due);
        }
    });
}

void ScheduleLog::Log_timer_Timer()
{
    const QString routine = QStringLiteral("Sub Log_timer_Timer()");
    // On the first tick of a new day its log is read at once, so a group at midnight
    // is handed over on time.
    trapErrors(services_.errorLog, routine, [&] {
        // The date is snapped first so the day's name is the one read; programming runs in a
        // separate trap so a failed read does not stop it.
        keepLogDateToday();
        Read_log_file(logFileNameOfDay());
        checkLogFileChanged();
    });
    find_next_log_event();
    trapErrors(services_.errorLog, routine, [&] {
        const QString now = stationTimeText();
        if (now > nextLogEventProgram_)
            program_next_log_event(now);
    });
    emit clockChanged();
}

QString ScheduleLog::Current_time() const
{
    return stationTimeText() + QStringLiteral(" Next Event ") + nextLogEventProgram_;
}

bool ScheduleLog::Log_to_player() const
{
    return services_.settings.values().Log_to_player;
}

void ScheduleLog::setLog_to_player(bool on)
{
    if (Log_to_player() == on)
        return;
    services_.settings.edit([on](PlayerSettingsValues& v) { v.Log_to_player = on; });
    if (on)
        program_next_log_event(stationTimeText());
}

void ScheduleLog::setEvent_break(bool on)
{
    if (services_.settings.values().Event_break != on)
        services_.settings.edit([on](PlayerSettingsValues& v) { v.Event_break = on; });
}

void ScheduleLog::setAuto_scroll(bool on)
{
    panel_.setAuto_scroll(on);
    if (!on)
        return;
    find_next_log_event();
    keepLogDateToday();
}

void ScheduleLog::Log_scroll_Change(int value)
{
    panel_.setLog_scroll(value);
}

} // namespace zarvo
