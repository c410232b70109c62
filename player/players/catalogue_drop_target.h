#pragma once

#include <QString>

namespace zarvo {

class Players;

// The catalogue browser as a drop target: a player row dropped on it leaves its player.
class CatalogueDropTarget
{
public:
    explicit CatalogueDropTarget(Players& players);

    // `sourceName` is the dragged control's name and `rowIndex` its index among the 14
    // screen rows (0 to 6 Player 1, 7 to 13 Player 2). A cell of a player row removes
    // the track shown on that row, counting from the player's scroll position; any
    // other source does nothing.
    void Drag_and_drop_to_Catalog(const QString& sourceName, int rowIndex);

private:
    Players& players_;
};

} // namespace zarvo
