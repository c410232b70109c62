/*
 * Holds both players' state beside the station services and answers the lookups the parts share: a
 * list position's slot, settings, station time and whether a track's file is there.
 */
#include "player/players/players_context.h"

#include "aurivo/cd/cd_track_name.h"

#include <QFileInfo>

namespace zarvo {

PlayersContext::PlayersContext(PlayersDependencies d, std::function<void(int player)> changed)
    : PlayersDependencies(std::move(d)), changed_(std::move(changed))
{
    // The auto start defaults to today at midnight, read from the station clock.
    const QDate today = clock.now().date();
    for (auto& player : players_) {
        player.Auto_start_date = today;
        player.Auto_Start_time = QTime(0, 0);
    }
}

int PlayersContext::slotAt(int player, int position) const
{
    if (!isPlayer(player))
        return -1;
    const auto& list = state(player).Player_list;
    // Any position outside the list gives -1, e.g. position 3 of a three-row list.
    return position >= 0 && position < list.size() ? list[position] : -1;
}

int PlayersContext::listLength(int player) const
{
    return isPlayer(player) ? int(state(player).Player_list.size()) : 0;
}

double PlayersContext::songFadeTime() const
{
    return settings.values().songFadeTime();
}

QDateTime PlayersContext::stationNow() const
{
    return clock.now();
}

bool PlayersContext::fileExists(const PlayerTrack& track) const
{
    const QString path = track.filePath();
    const QFileInfo info(path);
    // A disc track has no file of its own: it is there when its drive or image is.
    return (info.exists() && info.isFile()) || aurivo::parseCdTrackName(path).has_value();
}

} // namespace zarvo
