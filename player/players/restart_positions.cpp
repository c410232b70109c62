/*
 * Binds the playing positions saved at shutdown to the rows the recovery files put back, and hands
 * each one out once when its row starts. restore checks every saved position against the current
 * list and moves a track already on its deck at once. take answers a point and removes it.
 * forgetGone runs on each playerChanged and drops points whose row has gone, or all of a player's
 * points once it has picked up and nothing plays.
 */
#include "player/players/restart_positions.h"

#include "player/players/players.h"
#include "player/players/program_list_file.h"

#include <algorithm>

namespace zarvo {

RestartPositions::RestartPositions(Players& players, QObject* parent) : QObject(parent), players_(players)
{
    // Every change to a player's list prunes its points, so a stale slot is not answered after the
    // row moved or left.
    connect(&players_, &Players::playerChanged, this, &RestartPositions::forgetGone);
}

void RestartPositions::restore(const QList<PlayingPosition>& saved)
{
    points_.clear();
    pickedUp_ = {false, false};
    TrackTable& tracks = players_.tracks();
    for (const PlayingPosition& position : saved) {
        const int player = position.player;
        // A saved position is 0 or 1 because only the top two rows of a player can be playing.
        if (!PlayersContext::isPlayer(player) || position.position < 0 || position.position > 1)
            continue;
        const int top = players_.slotAt(player, 0);
        if (!tracks.inUse(top)
            || tracks[top].relative_path.trimmed().compare(program_list_file::playAgainRow(player), Qt::CaseInsensitive)
                   != 0)
            continue;
        // Position 0 of the list holds the "Play" script row, so saved position 0 binds to list
        // position 1 and saved position 1 binds to list position 2.
        const int slot = players_.slotAt(player, 1 + position.position);
        if (!tracks.inUse(slot))
            continue;
        PlayerTrack& track = tracks[slot];
        if (track.isSpecial() || track.relative_path.compare(position.relative_path, Qt::CaseInsensitive) != 0)
            continue;
        // A duration of 180 with a saved 200 gives 180. A duration of 0 or less means the length
        // is unknown, and the saved value is kept as it is.
        const double seconds = track.duration > 0 ? std::clamp(position.seconds, 0.0, track.duration) : position.seconds;
        points_.append({player, slot, track.relative_path, seconds});
        if (track.holdsPlayerDeck()) {
            MediaPlayers& decks = players_.decks();
            decks.media_player_currentposition(track.deck, seconds);
            // Passing -1 reads back the position the deck actually took, so position and remaining
            // match the deck rather than the request.
            track.position = decks.media_player_currentposition(track.deck, -1);
            track.remaining = track.duration - track.position;
        }
    }
}

std::optional<double> RestartPositions::take(int player, int slot)
{
    for (qsizetype i = 0; i < points_.size(); ++i) {
        const Point point = points_[i];
        if (point.player != player || point.slot != slot)
            continue;
        // The point is removed before the check, so it is answered at most once even when its row
        // has changed.
        points_.removeAt(i);
        if (!stillThere(point))
            return std::nullopt;
        pickedUp_[size_t(player)] = true;
        return point.seconds;
    }
    return std::nullopt;
}

bool RestartPositions::stillThere(const Point& point) const
{
    const TrackTable& tracks = players_.tracks();
    return players_.state(point.player).Player_list.contains(point.slot) && tracks.inUse(point.slot)
           && tracks[point.slot].relative_path == point.relative_path;
}

bool RestartPositions::anyPlaying(int player) const
{
    const TrackTable& tracks = players_.tracks();
    for (int position = 0; position < 2; ++position) {
        const int slot = players_.slotAt(player, position);
        if (tracks.inUse(slot) && tracks[slot].status == TrackStatus::Playing)
            return true;
    }
    return false;
}

void RestartPositions::forgetGone(int player)
{
    if (points_.isEmpty() || !PlayersContext::isPlayer(player))
        return;
    // Stopping only counts after a pick-up, so a player that has not started yet keeps its points.
    const bool stopped = pickedUp_[size_t(player)] && !anyPlaying(player);
    points_.removeIf([&](const Point& point) { return point.player == player && (stopped || !stillThere(point)); });
}

} // namespace zarvo
