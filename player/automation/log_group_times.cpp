/*
 * Records the player, the track slot of the group's first row, that track's path and the due time
 * for each group handed over. handedOver adds a record right after an append. nextGroup first
 * drops records whose slot left the list, now holds another track or plays, then returns the
 * waiting group nearest the top of the list. forget drops a group by the slot at a list position.
 */
#include "player/automation/log_group_times.h"

#include "player/players/players.h"

namespace zarvo {

bool LogGroupTimes::handedOver(const Players& players, int player, int lengthBefore, const QDateTime& at)
{
    if (players.listLength(player) <= lengthBefore)
        return false;
    const int slot = players.slotAt(player, players.listLength(player) - 1);
    if (!players.tracks().inUse(slot) || players.tracks()[slot].isSpecial())
        return false;
    groups_.push_back({player, slot, players.tracks()[slot].relative_path, at});
    return true;
}

bool LogGroupTimes::stillWaiting(const Players& players, const Group& group) const
{
    if (!players.tracks().inUse(group.slot) || !players.state(group.player).Player_list.contains(group.slot))
        return false;
    const PlayerTrack& track = players.tracks()[group.slot];
    return track.relative_path == group.relative_path && track.status != TrackStatus::Playing;
}

std::optional<LogGroupTimes::Due> LogGroupTimes::nextGroup(const Players& players, int player)
{
    groups_.removeIf([&](const Group& group) { return !stillWaiting(players, group); });
    const QList<int>& list = players.state(player).Player_list;
    // Positions form the outer loop, so list order, not due time, decides which waiting group is
    // returned.
    for (int position = 0; position < list.size(); ++position)
        for (const Group& group : groups_)
            if (group.player == player && group.slot == list[position])
                return Due{position, group.at};
    return std::nullopt;
}

void LogGroupTimes::forget(const Players& players, int player, int position)
{
    const int slot = players.slotAt(player, position);
    groups_.removeIf([&](const Group& group) { return group.player == player && group.slot == slot; });
}

} // namespace zarvo
