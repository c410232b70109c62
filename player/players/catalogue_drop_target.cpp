/*
 * Removes a player's track when a cell of one of its rows is dropped on the catalogue browser,
 * finding the track through playerRowPlace. Other sources and rows outside both players change
 * nothing.
 */
#include "player/players/catalogue_drop_target.h"

#include "player/players/control_drag.h"
#include "player/players/players.h"

namespace zarvo {

CatalogueDropTarget::CatalogueDropTarget(Players& players) : players_(players) {}

void CatalogueDropTarget::Drag_and_drop_to_Catalog(const QString& sourceName, int rowIndex)
{
    const PlayerRowPlace place = playerRowPlace(players_, rowIndex);
    if (isPlayerRowCell(sourceName) && place.player >= 0)
        players_.Delete_track(place.player, place.position);
}

} // namespace zarvo
