/*
 * Handles a drop onto the catalogue: when the drag starts from a player row's cell, that row's
 * track is deleted from its player.
 */
#include "player/catalogue/catalogue_drop_target.h"

#include "player/players/players.h"

#include <QStringList>

namespace zarvo {

namespace {

// Names the player row's cells; the match ignores case.
bool isPlayerRowCell(const QString& name)
{
    static const QStringList cells = {QStringLiteral("SONG_DESCRIPTION"), QStringLiteral("REF_NUMBER"),
                                      QStringLiteral("REMAINING_TIME"), QStringLiteral("DURATION"),
                                      QStringLiteral("STATUS")};
    return cells.contains(name, Qt::CaseInsensitive);
}

} // namespace

CatalogueDropTarget::CatalogueDropTarget(Players& players) : players_(players) {}

void CatalogueDropTarget::Drag_and_drop_to_Catalog(const QString& sourceName, int rowIndex)
{
    if (!isPlayerRowCell(sourceName) || rowIndex < 0 || rowIndex >= kPlayerCount * kVisibleRows)
        return;
    // Rows below kVisibleRows belong to player 0 and later rows to player 1; adding that player's
    // scroll value turns the visible row into a track position.
    const int player = rowIndex < kVisibleRows ? 0 : 1;
    const int position = rowIndex - player * kVisibleRows + players_.state(player).scrollValue;
    players_.Delete_track(player, position);
}

} // namespace zarvo
