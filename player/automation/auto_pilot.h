#pragma once

#include "player/automation/auto_program.h"
#include "player/automation/log_group_times.h"

#include "common/error_log.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace zarvo {

class ErrorListModel;
class PlayerSettings;
class Players;

// One line of the weekly schedule: a weekday (0 = Monday), a window of that day and
// the auto program plan (".apg") or program list (".prg") that belongs to it.
struct AutoPilotEntry
{
    int weekday = 0;
    QTime start;
    QTime end;
    QString file;

    // "<Mon 06:00:00 To 09:00:00> - D:\Auto\Morning.apg"
    QString text() const;
    // nullopt for a line that is not in that form.
    static std::optional<AutoPilotEntry> parse(const QString& line);
};

// The auto pilot: a default music (a category or fill template name) and a weekly
// schedule kept in "A_P_Music_def.lst", edited on the "Auto Pilot" panel. Its switch
// is the AUTO_PILOT setting, so it survives a restart. Switched on, it keeps the
// station on air through the on-air player (the one playing, else Player 1): a
// schedule window's file is carried out once (a plan is moved to the window's start,
// run and appended; a program list is appended), whole at the window's start and from
// the middle when the pilot starts inside the window; and whenever that player's list
// would run out within ten minutes it is filled from the default music, up to the next
// window's start at the most. It presses Play when nothing plays, unless the operator
// silenced the player. A log group handed to a player starts on its time: the music
// before it is drawn to reach that time and a little past it, and at the time what
// still plays gives way to the group.
class AutoPilot : public QObject
{
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("A_P_Music_def.lst");
    // How soon before its list runs out the on-air player is filled, and how far.
    static constexpr double kLowWaterSeconds = 600;
    static constexpr double kFillSeconds = 1800;
    // A fill that stops at the next window's start is still this long at least.
    static constexpr double kMinimumFillSeconds = 60;
    // Music drawn up to a log group reaches this far past its time, so a draw a little
    // short of the time asked still keeps the station on air until the group.
    static constexpr double kOverrunSeconds = 30;
    // A window seen in its first minute is carried out whole.
    static constexpr int kStartGraceSeconds = 60;
    static constexpr int kRetrySeconds = 60;
    // A default music that cannot be drawn from as wished is reported this seldom.
    static constexpr int kReportIntervalSeconds = 3600;

    struct Services
    {
        const ErrorLog& errorLog;
        ErrorListModel& errors;
        // Holds the switch (AUTO_PILOT).
        PlayerSettings& settings;
        QString stationDirectory;  // with its trailing "/"
        std::function<QDateTime()> stationTime;
        AutoProgram& autoProgram;
        Players& players;
        // load_program: a program list appended to a player (0 or 1).
        std::function<void(const QString& file, int player)> loadProgram;
        // Writes "player.ini" after the switch changed; none: the switch is not kept.
        std::function<bool()> saveSettings = {};
        // The times of the log groups handed to the players; none: no group is timed.
        LogGroupTimes* logGroups = nullptr;
        // The files played since a moment, as the played list names them.
        std::function<QStringList(const QDateTime& since)> playedSince = {};
    };

    explicit AutoPilot(Services services, QObject* parent = nullptr);

    // -- the panel ---------------------------------------------------------------------
    const QString& A_P_Def_Mus() const { return defaultMusic_; }
    void setA_P_Def_Mus(const QString& text);
    // A_P_Mus_Schedule: the entries, sorted by their text without regard to case.
    const QStringList& A_P_Mus_Schedule() const { return schedule_; }
    int selectedEntry() const { return selected_; }
    void setSelectedEntry(int index);
    // WeekDay_combo: 0 = Monday.
    int WeekDay_combo() const { return weekday_; }
    void setWeekDay_combo(int index);
    QTime A_P_Start() const { return start_; }
    QTime A_P_end() const { return end_; }
    // A_P_Start's Change: an end not after the start becomes the start plus an hour,
    // or 23:59:59 when that passes midnight.
    void setA_P_Start(QTime time);
    void setA_P_end(QTime time);
    // The switch, from the panel, the "Auto Pilot" command or a script: kept in the
    // settings and written to "player.ini" at once.
    bool Auto_pilot_checkbox() const;
    void setAuto_pilot_checkbox(bool on);

    // Music_button 0 "Add" with the file the dialog chose (empty: nothing happens).
    void addEntry(const QString& fileName);
    // Music_button 1 "Delete": the selected entry.
    void deleteSelected();
    // Music_button 2 "Save": the default music, then every entry.
    bool save();
    // Start-up: the editor's defaults, then the file (created empty when missing).
    void load();

    // The pilot's tick (every second).
    void tick();
    // A log group whose time has come starts now, on either player; called on every
    // tick of the players, so it starts within a tenth of a second of its time.
    void airDueLogGroups();
    // The entry whose window holds `moment`, if any.
    std::optional<AutoPilotEntry> entryAt(const QDateTime& moment) const;
    // The first moment after `moment` at which a window begins, within a week.
    std::optional<QDateTime> nextWindowStart(const QDateTime& moment) const;
    // The player playing, Player 1 when neither is (Player 1 when both are).
    int onAirPlayer() const;
    // `seconds` of the default music appended to `player`. A default music that gives
    // nothing, or only songs played too recently, is reported once an hour.
    AutoProgram::DefaultFill fillFromDefaultMusic(int player, double seconds, int position = -1);

signals:
    void changed();

private:
    void insertSorted(const QString& line);
    void carryOut(const AutoPilotEntry& entry, const QDateTime& windowStart, int player, const QDateTime& now);
    void keepOnAir(const QDateTime& now, int player);
    void reportDefaultMusic(AutoProgram::DefaultFill filled);
    // Seconds of audio the rows [from, to) of `player` still have to play.
    double secondsToPlay(int player, int from, int to) const;
    // The next log group of `player` still to air.
    std::optional<LogGroupTimes::Due> nextLogGroup(int player) const;

    Services services_;
    QString defaultMusic_;
    QStringList schedule_;
    int selected_ = -1;
    int weekday_ = 0;
    QTime start_ = QTime(0, 0, 0);
    QTime end_ = QTime(1, 0, 0);
    // The switch as last announced, so a settings change says changed() only for it.
    bool announcedOn_ = false;
    // The windows already carried out: entry text and the date of its window.
    QString lastCarriedOut_;
    // After a fill that found nothing, the pilot waits before it tries again.
    QDateTime nextFillAttempt_;
    QDateTime lastReport_;
};

} // namespace zarvo
