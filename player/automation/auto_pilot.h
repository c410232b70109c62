#pragma once

#include "common/error_log.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace zarvo {

class AutoProgram;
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
// schedule kept in "A_P_Music_def.lst", edited on the "Auto Pilot" panel. With "Auto
// Pilot" checked it keeps the station on air: at the start of a schedule window its
// file is carried out once (a plan is moved to the window's start and run into the
// auto program's chosen player; a program list is appended to Player 1), and outside
// every window the on-air player is filled from the default music whenever its list
// would run out within ten minutes.
class AutoPilot : public QObject
{
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("A_P_Music_def.lst");
    // How soon before its list runs out the on-air player is filled, and how far.
    static constexpr double kLowWaterSeconds = 600;
    static constexpr double kFillSeconds = 1800;
    // A window's file is carried out when the pilot sees the window's first minute.
    static constexpr int kStartGraceSeconds = 60;
    static constexpr int kRetrySeconds = 60;

    struct Services
    {
        const ErrorLog& errorLog;
        QString stationDirectory;  // with its trailing "/"
        std::function<QDateTime()> stationTime;
        AutoProgram& autoProgram;
        Players& players;
        // load_program into Player 1 (target 0), appended.
        std::function<void(const QString& file)> appendToPlayer1;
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
    bool Auto_pilot_checkbox() const { return on_; }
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
    // The entry whose window holds `moment`, if any.
    std::optional<AutoPilotEntry> entryAt(const QDateTime& moment) const;

signals:
    void changed();

private:
    void insertSorted(const QString& line);
    void carryOut(const AutoPilotEntry& entry, const QDateTime& windowStart);
    void keepOnAir(const QDateTime& now);

    Services services_;
    QString defaultMusic_;
    QStringList schedule_;
    int selected_ = -1;
    int weekday_ = 0;
    QTime start_ = QTime(0, 0, 0);
    QTime end_ = QTime(1, 0, 0);
    bool on_ = false;
    // The windows already carried out: entry text and the date of its window.
    QString lastCarriedOut_;
    // After a fill that found nothing, the pilot waits before it tries again.
    QDateTime nextFillAttempt_;
};

} // namespace zarvo
