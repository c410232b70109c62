/*
 * Maps log events to catalogue entries and programs them into a player, a cart or the attached
 * auto program list. Each path resolves the event's Log_ref_no through the catalogue and sets
 * Link_song to the entry number before calling the target. LinkSongKeeper restores the previous
 * Link_song on the way out. Range routines collect events by their seconds into the log date,
 * widened by the group seconds setting, and the auto path splits them into timed group heads and
 * untimed followers.
 */
#include "player/automation/log_programming.h"

#include "common/numbers.h"
#include "common/routine_error.h"
#include "player/automation/log_event_table.h"
#include "player/automation/log_panel_state.h"
#include "player/catalogue/catalogue.h"
#include "player/core/date_pickers.h"
#include "player/models/player_settings.h"
#include "player/players/cart_set.h"
#include "player/players/players.h"

#include <QTime>

#include <cmath>

namespace zarvo {
namespace {

// Link_song text under which the break goes in ahead of an event when add_break is set.
const QString kBreakEntry = QStringLiteral("1");
const QString kNoDeviation = QStringLiteral("--");
// Drag source name of a log time cell, matched case-insensitively; such drops take a whole group
// instead of one event.
const QString kLogTimeCell = QStringLiteral("LOG_TIME");

// Puts the current entry back however the routine ends.
class LinkSongKeeper
{
public:
    // The destructor puts the captured Link_song back even when the trapped lambda exits by
    // exception; copying is deleted so it is restored once.
    explicit LinkSongKeeper(Players& players) : players_(players), saved_(players.Link_song()) {}
    ~LinkSongKeeper() { players_.setLink_song(saved_); }
    LinkSongKeeper(const LinkSongKeeper&) = delete;
    LinkSongKeeper& operator=(const LinkSongKeeper&) = delete;

private:
    Players& players_;
    QString saved_;
};

} // namespace

LogProgramming::LogProgramming(Services services) : services_(std::move(services)) {}

int LogProgramming::logEventEntry(int item_no) const
{
    // No event or no catalogue source gives 0, which callers treat as no entry, like any result of
    // 0 or less.
    if (!services_.table.hasEvent(item_no) || !services_.catalogue)
        return 0;
    return services_.catalogue().findCatalogNumber(services_.table.event(item_no).Log_ref_no);
}

std::optional<int> LogProgramming::eventSecond(int item_no) const
{
    if (!services_.table.hasEvent(item_no))
        return std::nullopt;
    return logEventSecond(services_.table.event(item_no).log_time);
}

int LogProgramming::displayedEvent(int row) const
{
    // Display rows map onto events counted from 1: with Log_scroll 4, row 2 shows event 7.
    const int item = services_.panel.Log_scroll() + row + 1;
    return row >= 0 && services_.table.hasEvent(item) ? item : 0;
}

double LogProgramming::groupSeconds() const
{
    return numericPrefix(services_.settings.values().log_group_sec);
}

int LogProgramming::targetIndex() const
{
    // Player 2's first screen row, so Program_track_from_log picks player 1 from it.
    return services_.panel.Log_option_player() == 1 ? kVisibleRows : 0;
}

QList<int> LogProgramming::eventsInRange(int fromSecond, int toSecond) const
{
    // Both ends are inclusive: from 3600, to 3600 and 30 group seconds take events at 3600 through
    // 3630, in table order, minus any with no readable time or no reference.
    const double last = toSecond + groupSeconds();
    QList<int> events;
    for (int n = 1; n <= services_.table.count(); ++n) {
        const std::optional<int> second = eventSecond(n);
        if (second && *second >= fromSecond && *second <= last && !services_.table.event(n).Log_ref_no.isEmpty())
            events.append(n);
    }
    return events;
}

QString LogProgramming::Program_track_from_log(int item_no, int index, bool add_bot, bool add_break)
{
    QString result;
    trapErrors(services_.errorLog, QStringLiteral("Function Program_track_from_log"), [&] {
        const int entry = logEventEntry(item_no);
        if (entry <= 0)
            return;
        Players& players = services_.players;
        // With scrollValue 3, index 9 gives player 1 and position 3 + 9 - 7 = 5 in its list;
        // add_bot gives -1 for an append.
        const int player = index > kVisibleRows - 1 ? 1 : 0;
        const int position = add_bot ? -1 : players.state(player).scrollValue + index - kVisibleRows * player;
        LinkSongKeeper keeper(players);
        // The break entry is programmed first at the same position, then the event; "OK" is set
        // only after both calls return.
        if (add_break) {
            players.setLink_song(kBreakEntry);
            players.Program_Track(player, position);
        }
        players.setLink_song(QString::number(entry));
        players.Program_Track(player, position);
        result = QStringLiteral("OK");
    });
    return result;
}

QString LogProgramming::Program_track_from_log_to_cart(int item_no, int index)
{
    QString result;
    trapErrors(services_.errorLog, QStringLiteral("Function Program_track_from_log_to_cart"), [&] {
        const int entry = logEventEntry(item_no);
        if (entry <= 0 || !services_.carts)
            return;
        LinkSongKeeper keeper(services_.players);
        services_.players.setLink_song(QString::number(entry));
        services_.carts->program_track_from_Catalog_to_cart(index, entry);
        result = QStringLiteral("OK");
    });
    return result;
}

bool LogProgramming::program_track_from_log_to_auto(int work_3, int index, bool add_bot, bool mat)
{
    Q_UNUSED(index);
    Q_UNUSED(add_bot);
    bool added = false;
    trapErrors(services_.errorLog, QStringLiteral("Function program_track_from_log_to_auto"), [&] {
        const int entry = logEventEntry(work_3);
        const std::optional<int> second = eventSecond(work_3);
        if (entry <= 0 || !second || !autoProgram_.attached())
            return;
        LinkSongKeeper keeper(services_.players);
        services_.players.setLink_song(QString::number(entry));
        const AutoProgramPanelValues panel = autoProgram_.panelValues();
        AutoProgramLogItem item;
        item.entry = entry;
        // Timed items carry the positive deviation as a magnitude and the negative one as read;
        // untimed ones carry "--" for both.
        item.Pos_dev = mat ? numberText(std::abs(numericPrefix(panel.Positive_dev_add))) : kNoDeviation;
        item.Neg_dev = mat ? numberText(numericPrefix(panel.Negitive_dev_add)) : kNoDeviation;
        // Seconds become a time of the log date: 3725 gives 01:02:05.
        item.Start_time = QDateTime(services_.datePickers.logDate(), QTime(0, 0).addSecs(*second));
        item.Allow_Sub_catagory = panel.Allow_Sub_catagory;
        item.No_tracks = numberText(numericPrefix(panel.Auto_program_no_tracks));
        autoProgram_.Add_track_to_Auto_program(item);
        added = true;
    });
    return added;
}

void LogProgramming::program_log_to_auto(const QString& work_start_time, const QString& work_end_time)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub program_log_to_auto()"), [&] {
        const std::optional<int> from = logEventSecond(work_start_time);
        const std::optional<int> to = logEventSecond(work_end_time);
        if (!from || !to || !autoProgram_.attached())
            return;
        // With 30 group seconds and events at 100, 120, 135 and 200: 100 goes in timed, and 120
        // follows it untimed. 135 is 35 past the group and starts a timed one, and so does 200.
        const double group = std::abs(groupSeconds());
        std::optional<int> groupSecond;
        for (int n : eventsInRange(*from, *to)) {
            const int second = *eventSecond(n);
            if (!groupSecond || std::abs(second - *groupSecond) > group) {
                // The group time moves only when the timed item was added, so after a failed one
                // the next event is measured against the previous group.
                if (program_track_from_log_to_auto(n, 0, true, true))
                    groupSecond = second;
            } else {
                program_track_from_log_to_auto(n, 0, true, false);
            }
        }
    });
}

void LogProgramming::Program_log_to_player_button_Click()
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Program_log_to_player_button_Click()"), [&] {
        const int from = services_.panel.Log_program_start_time().msecsSinceStartOfDay() / 1000;
        const int to = services_.panel.Log_program_end_time().msecsSinceStartOfDay() / 1000;
        const int target = targetIndex();
        for (int n : eventsInRange(from, to))
            Program_track_from_log(n, target, true, false);
    });
}

void LogProgramming::Program_log_to_auto_button_Click()
{
    const QString format = QStringLiteral("hh:mm:ss");
    program_log_to_auto(services_.panel.Log_program_start_time().toString(format),
                        services_.panel.Log_program_end_time().toString(format));
}

void LogProgramming::Drag_and_drop_log_to_player(int row, const ControlDrag& source)
{
    trapErrors(services_.errorLog, QStringLiteral("Sub Drag_and_drop_to_player()"), [&] {
        const int item = displayedEvent(source.index);
        if (item == 0)
            return;
        // Any other cell puts the one event in at the list position of the drop row.
        if (source.name.compare(kLogTimeCell, Qt::CaseInsensitive) != 0) {
            Program_track_from_log(item, row, false, false);
            return;
        }
        // Each goes in at the same place, so taking them last first leaves them in order.
        const std::optional<int> dragged = eventSecond(item);
        if (!dragged)
            return;
        const double group = std::abs(groupSeconds());
        // The whole table is scanned, so events up to the group seconds before the dragged time go
        // in too.
        for (int n = services_.table.count(); n >= 1; --n) {
            const std::optional<int> second = eventSecond(n);
            if (second && std::abs(*second - *dragged) <= group && !services_.table.event(n).Log_ref_no.isEmpty())
                Program_track_from_log(n, row, false, false);
        }
    });
}

void LogProgramming::Drag_and_drop_log_to_cart(int cart, const ControlDrag& source)
{
    const int item = displayedEvent(source.index);
    if (item != 0)
        Program_track_from_log_to_cart(item, cart);
}

void LogProgramming::Drag_and_drop_log_to_auto(const ControlDrag& source)
{
    const int item = displayedEvent(source.index);
    if (item == 0)
        return;
    if (source.name.compare(kLogTimeCell, Qt::CaseInsensitive) != 0) {
        program_track_from_log_to_auto(item, 0, true, true);
        return;
    }
    // A time cell programs from that time to the group seconds after it, grouped as in
    // program_log_to_auto.
    const QString time = services_.table.event(item).log_time;
    program_log_to_auto(time, time);
}

} // namespace zarvo
