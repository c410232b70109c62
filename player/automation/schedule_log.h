#pragma once

#include "common/clock.h"
#include "common/error_log.h"
#include "player/automation/log_event_problems.h"
#include "player/automation/log_event_table.h"
#include "player/automation/log_group_times.h"
#include "player/automation/log_panel_state.h"
#include "player/automation/log_programming.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace zarvo {

class CartSet;
class Catalogue;
class DatePickers;
class Players;
class PlayerSettings;

// The day's schedule log: it loads the log the log date names, keeps track of the
// next event, hands each group of events to the chosen player shortly before it is
// due ("Log To Player"), and holds what the "Log" panel shows. Runs on the UI thread;
// every routine traps its own errors.
class ScheduleLog : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDisplayRows = 7;

    struct Services
    {
        PlayerSettings& settings;
        DatePickers& datePickers;
        const ErrorLog& errorLog;
        const Clock& clock;
        // Station time: the clock plus TIME_SHIFT.
        std::function<QDateTime()> stationTime;
        QString stationDirectory;
        Players& players;
        std::function<const Catalogue&()> catalogue;
        CartSet* carts = nullptr;
        // Errors_list: why events cannot be played, each told once.
        std::function<void(const QString& routine, const QStringList& lines)> report = {};
    };

    explicit ScheduleLog(Services services, QObject* parent = nullptr);

    LogEventTable& log_info() { return table_; }
    const LogEventTable& log_info() const { return table_; }
    LogPanelState& panel() { return panel_; }
    const LogPanelState& panel() const { return panel_; }
    LogProgramming& programming() { return programming_; }
    // When each group handed to a player is due.
    LogGroupTimes& groupTimes() { return groupTimes_; }

    const QString& log_file_loaded() const { return logFileLoaded_; }
    const QString& Next_log_event() const { return nextLogEvent_; }
    const QString& Next_log_event_program() const { return nextLogEventProgram_; }

    // The name of the log of the log date, in the format and extension of the settings.
    QString logFileNameOfDay() const;
    // Loads the named log unless it is the one last asked for (found or not), then
    // starts the tracking afresh and programs the first due group.
    void Read_log_file(const QString& log_file_name);
    // "Reload", a catalogue read again or a log file changed on disk: the day's log is
    // read again (or looked for again), and what was already handed to the players is
    // not handed over a second time.
    void reloadLogFile();
    // On the log timer: a loaded log whose file has changed since it was read is read again.
    void checkLogFileChanged();
    // Why event `number` (from 1) cannot be played; empty when it can.
    QString problem(int number) const { return problems_.value(number); }
    // The same for display row 0-6.
    QString displayProblem(int row) const;
    // Sets the scroll range from the number of events and redraws.
    void Update_log_display();
    // The event display row `row` (0..6) shows; blank when none.
    LogEvent displayRow(int row) const;
    void find_next_log_event();
    // The first group of events after `from_time` ("hh:mm:ss") into the chosen player.
    void program_next_log_event(const QString& from_time);

    // The log's share of the one-second log timer.
    void Log_timer_Timer();
    // The clock label: station time, " Next Event " and the time of the group last
    // handed to a player.
    QString Current_time() const;

    // "Log To Player", the one way to switch it for the box, its command, keys and
    // scripts: ticked, it hands the next group to the player at once. Set to what it
    // already is, it does nothing (a group is never handed over twice).
    bool Log_to_player() const;
    void setLog_to_player(bool on);
    // The panel's other controls, as clicks and macro commands change them.
    void setEvent_break(bool on);
    void setAuto_scroll(bool on);
    void Log_scroll_Change(int value);
    // "Player" and "Auto".
    void Program_log_to_player_button_Click() { programming_.Program_log_to_player_button_Click(); }
    void Program_log_to_auto_button_Click() { programming_.Program_log_to_auto_button_Click(); }

signals:
    // The display rows or the scroll range changed.
    void displayChanged();
    // Once a second, after the log timer's work: the clock label is due a redraw.
    void clockChanged();

private:
    QString stationTimeText() const;
    QDate today() const;
    // Keeps the log date at today while "Scroll" is on.
    void keepLogDateToday();

    Services services_;
    LogEventTable table_;
    LogPanelState panel_;
    LogProgramming programming_;
    void readFound(const QString& path);
    void checkProblems();

    QString logFileLoaded_;
    QString loadedPath_;
    QDateTime loadedModified_;
    qint64 loadedSize_ = -1;
    QHash<int, QString> problems_;
    LogEventProblems problemsTold_;
    LogGroupTimes groupTimes_;
    // The date of the log last looked for: the next day's log, read at midnight, also
    // hands over the groups due since midnight.
    QDate loadedLogDate_;
    QString nextLogEvent_ = QStringLiteral("00:00:00");
    QString nextLogEventProgram_ = QStringLiteral("00:00:00");
};

} // namespace zarvo
