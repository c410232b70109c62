#include "player/players/on_air.h"

#include "player/players/players.h"

#include <QStringList>

namespace zarvo {

QString onAirText(const Players& players, int player)
{
    QStringList playing;
    // Only the top two rows have decks; a third never plays.
    for (int position = 0; position < 2; ++position) {
        const int slot = players.slotAt(player, position);
        if (players.tracks().inUse(slot) && players.tracks()[slot].status == TrackStatus::Playing)
            playing << players.tracks()[slot].description;
    }
    return playing.join(QStringLiteral(" / "));
}

} // namespace zarvo
