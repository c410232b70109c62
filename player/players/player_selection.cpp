/*
 * Keeps which tracks are selected and which window of each player's list the screen rows show.
 * Clicks and mode strings set the selected flag on tracks in the shared table.
 * Update_Player_display clamps the scroll value and copies the visible slots into link_number,
 * which rowView and trackInformation read. The scroll methods change scrollValue and then call
 * Update_Player_display to refill the rows.
 */
#include "player/players/player_selection.h"

#include "common/routine_error.h"
#include "player/players/players_context.h"

#include <algorithm>

namespace zarvo {

PlayerSelection::PlayerSelection(PlayersContext& context) : context_(context)
{
}

void PlayerSelection::Select_track_in_player(int player, int position, const QString& mode)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Select_track_in_player()"), [&] {
        const int slot = context_.slotAt(player, position);
        if (!context_.tracks.inUse(slot))
            return;
        PlayerTrack& track = context_.tracks[slot];
        // Compared case-insensitively; any other mode leaves the flag as it was but still reports
        // a change.
        const QString upper = mode.toUpper();
        if (upper == QLatin1String("TRUE"))
            track.selected = true;
        else if (upper == QLatin1String("FALSE"))
            track.selected = false;
        else if (upper == QLatin1String("TOGGLE"))
            track.selected = !track.selected;
        context_.changed(player);
    });
}

void PlayerSelection::setRangeSelection(int player, int from, int to, bool selected)
{
    // The endpoints may come in either order and both are included; unused slots in between are
    // skipped.
    if (from > to)
        std::swap(from, to);
    for (int position = from; position <= to; ++position) {
        const int slot = context_.slotAt(player, position);
        if (context_.tracks.inUse(slot))
            context_.tracks[slot].selected = selected;
    }
}

void PlayerSelection::Select_Track_Click(int row, RowClick modifiers)
{
    trapErrors(context_.errorLog, QStringLiteral("Sub Select_Track_Click()"), [&] {
        if (row < 0 || row >= kPlayerCount * kVisibleRows)
            return;
        const int player = row / kVisibleRows;
        // A list index, not a slot: the player's screen row plus the scroll value. With seven
        // rows, screen row 9 scrolled by 3 gives position 5.
        const int position = row - kVisibleRows * player + context_.state(player).scrollValue;
        TrackTable& tracks = context_.tracks;
        if (!tracks.inUse(context_.slotAt(player, position)))
            return;
        const auto& list = context_.state(player).Player_list;
        auto firstWith = [&](bool selected) {
            for (int i = 0; i < list.size(); ++i)
                if (tracks.inUse(list[i]) && tracks[list[i]].selected == selected)
                    return i;
            return -1;
        };
        // Shift with any selection selects from the first selected row to the clicked one. Shift
        // with none, or Ctrl, clears from the first unselected row to the clicked one. A plain
        // click toggles just the clicked row.
        if (modifiers == RowClick::Shift && firstWith(true) >= 0) {
            setRangeSelection(player, firstWith(true), position, true);
        } else if (modifiers == RowClick::Shift || modifiers == RowClick::Ctrl) {
            const int firstUnselected = firstWith(false);
            if (firstUnselected >= 0)
                setRangeSelection(player, firstUnselected, position, false);
        } else {
            PlayerTrack& track = tracks[context_.slotAt(player, position)];
            track.selected = !track.selected;
        }
        Update_Player_display(player);
    });
}

QString PlayerSelection::Update_Player_display(int player)
{
    if (!PlayersContext::isPlayer(player))
        return {};
    PlayerState& state = context_.mutableState(player);
    const int length = int(state.Player_list.size());
    // A list longer than six rows can scroll by its length less six. For example, 10 rows give a
    // maximum of 4, and the rows then show positions 4..10, of which 10 is past the end and
    // becomes kEmptyRow.
    state.scrollMaximum = length > 6 ? length - 6 : 0;
    // Also brings back into range any value the scroll bar set directly.
    state.scrollValue = std::clamp(state.scrollValue, 0, state.scrollMaximum);
    for (int row = 0; row < kVisibleRows; ++row) {
        const int position = state.scrollValue + row;
        state.link_number[size_t(row)] = position < length ? state.Player_list[position] : kEmptyRow;
    }
    context_.changed(player);
    return QStringLiteral("OK");
}

void PlayerSelection::Scroll_display_up(int player)
{
    // Button scrolling needs the Scoll_player setting and stops at either end of the range without
    // redrawing.
    if (!PlayersContext::isPlayer(player) || !context_.settings.values().Scoll_player)
        return;
    PlayerState& state = context_.mutableState(player);
    if (state.scrollValue > 0) {
        --state.scrollValue;
        Update_Player_display(player);
    }
}

void PlayerSelection::Scroll_display_down(int player)
{
    if (!PlayersContext::isPlayer(player) || !context_.settings.values().Scoll_player)
        return;
    PlayerState& state = context_.mutableState(player);
    if (state.scrollValue < state.scrollMaximum) {
        ++state.scrollValue;
        Update_Player_display(player);
    }
}

void PlayerSelection::Player_scroll_Change(int player, int value)
{
    if (!PlayersContext::isPlayer(player) || !context_.lockAllows())
        return;
    context_.mutableState(player).scrollValue = value;
    Update_Player_display(player);
}

QString PlayerSelection::trackInformation(int row) const
{
    if (row < 0 || row >= kPlayerCount * kVisibleRows)
        return {};
    // Reads link_number, so it reflects the last Update_Player_display rather than the list
    // itself.
    const int slot = context_.state(row / kVisibleRows).link_number[size_t(row % kVisibleRows)];
    return context_.tracks.inUse(slot) ? context_.tracks[slot].description : QString();
}

} // namespace zarvo
