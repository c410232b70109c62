#pragma once

#include "player/players/control_drag.h"

#include <QString>

#include <functional>

namespace zarvo {

class CartSet;
class Players;

// A cart as a drop target: the catalogue's current entry, a player row (which then
// leaves its player), the "Empty" box, the song search's selection or a file of the
// "Files" tab.
class CartDropTarget
{
public:
    struct Services
    {
        CartSet& carts;
        Players& players;
        // "Song_Search": the song search's selection into a cart.
        std::function<void(int cart)> programSearchSelection;
        // The path of the first file selected in the "Files" tab; empty when none.
        std::function<QString()> firstSelectedFile;
        // A cell of a log row dropped on a cart: its event goes into the cart.
        std::function<void(int cart, const ControlDrag& cell)> loadLogCell = {};
    };

    explicit CartDropTarget(Services services);

    void dropControl(int cart, const ControlDrag& source);
    void dropData(int cart, const QString& data);

private:
    Services services_;
};

} // namespace zarvo
