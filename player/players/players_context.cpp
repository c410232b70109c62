#include "player/players/players_context.h"

#include "common/numbers.h"

#include <QFileInfo>

namespace zarvo {

PlayersContext::PlayersContext(PlayersDependencies d, std::function<void(int player)> changed)
    : settings(d.settings),
      colours(d.colours),
      clock(d.clock),
      errorLog(d.errorLog),
      errors(d.errors),
      tracks(d.tracks),
      decks(d.decks),
      catalogue(std::move(d.catalogue)),
      changed_(std::move(changed))
{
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
    return position >= 0 && position < list.size() ? list[position] : -1;
}

int PlayersContext::listLength(int player) const
{
    return isPlayer(player) ? int(state(player).Player_list.size()) : 0;
}

double PlayersContext::songFadeTime() const
{
    return numericPrefix(settings.values().Song_fade_time);
}

QDateTime PlayersContext::stationNow() const
{
    const double shift = numericPrefix(settings.values().Time_shift);
    return clock.now().addMSecs(qint64(shift * 1000.0));
}

bool PlayersContext::fileExists(const PlayerTrack& track) const
{
    const QFileInfo info(track.filePath());
    return info.exists() && info.isFile();
}

} // namespace zarvo
