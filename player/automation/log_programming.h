#pragma once

#include "common/error_log.h"
#include "player/automation/log_auto_program.h"
#include "player/players/control_drag.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zarvo {

class CartSet;
class Catalogue;
class DatePickers;
class LogEventTable;
class LogPanelState;
class Players;
class PlayerSettings;

// Turns log events into playout through the catalogue: into a player, a cart or the
// auto program list, one event or a time range at a time. An event names the first
// catalogue entry with its reference as catalogue number; an event without one is
// skipped. Every routine leaves the current entry (Link_song) as it found it.
class LogProgramming
{
public:
    struct Services
    {
        const PlayerSettings& settings;
        const DatePickers& datePickers;
        const LogEventTable& table;
        const LogPanelState& panel;
        const ErrorLog& errorLog;
        Players& players;
        std::function<const Catalogue&()> catalogue;
        CartSet* carts = nullptr;
    };

    explicit LogProgramming(Services services);

    // The auto program's side of "Auto" and of log drops on its list.
    void setAutoProgram(LogAutoProgram autoProgram) { autoProgram_ = std::move(autoProgram); }
    bool autoProgramAttached() const { return autoProgram_.attached(); }

    // The catalogue entry event `item_no` names; 0 when none.
    int logEventEntry(int item_no) const;

    // Event `item_no` into the player of screen row `index` (0..6 Player 1, 7..13
    // Player 2): appended with `add_bot`, else at the row's list position; with
    // `add_break` the break entry goes in first. "OK", or empty text when the event
    // names no entry.
    QString Program_track_from_log(int item_no, int index, bool add_bot, bool add_break);
    // Event `item_no` into cart `index` (0..8). "OK", or empty text.
    QString Program_track_from_log_to_cart(int item_no, int index);
    // Event `work_3` as one auto program item: a timed one with the panel's deviations
    // when `mat`, else one that follows the item before. False when the event names no
    // entry or no auto program is attached.
    bool program_track_from_log_to_auto(int work_3, int index, bool add_bot, bool mat);
    // Every event of the log date from `work_start_time` to `work_end_time`
    // ("hh:mm:ss") plus LOG_GROUP_SECONDS into the auto program, events within
    // LOG_GROUP_SECONDS of their group's time following it untimed.
    void program_log_to_auto(const QString& work_start_time, const QString& work_end_time);

    // "Player": the range of the pickers appended to the chosen player.
    void Program_log_to_player_button_Click();
    // "Auto": the range of the pickers into the auto program.
    void Program_log_to_auto_button_Click();

    // A cell of display row source.index dropped on screen row `row` of a player: the
    // event at its list position, or for a time cell every event within
    // LOG_GROUP_SECONDS of its time.
    void Drag_and_drop_log_to_player(int row, const ControlDrag& source);
    void Drag_and_drop_log_to_cart(int cart, const ControlDrag& source);
    // A cell dropped on the auto program list: the event as a timed item, or for a
    // time cell its group.
    void Drag_and_drop_log_to_auto(const ControlDrag& source);

private:
    // Seconds into the log date of an event's time; nullopt when it is no time.
    std::optional<int> eventSecond(int item_no) const;
    // The event a cell of display row `row` shows; 0 when none.
    int displayedEvent(int row) const;
    double groupSeconds() const;
    int targetIndex() const;
    // Every event in [from, to + LOG_GROUP_SECONDS] (seconds of the log date) with a reference.
    QList<int> eventsInRange(int fromSecond, int toSecond) const;

    Services services_;
    LogAutoProgram autoProgram_;
};

} // namespace zarvo
