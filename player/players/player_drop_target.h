#pragma once

#include "player/players/control_drag.h"

#include <QString>

#include <functional>

namespace zarvo {

class Players;

// A player row as a drop target (screen rows 0..6 Player 1, 7..13 Player 2): catalogue
// entries and the break box are programmed there, player rows moved there, and the
// song search's results or the "Files" tab's files programmed there.
class PlayerDropTarget
{
public:
    struct Services
    {
        Players& players;
        // "Song_Search": the song search's selection into a player at a position.
        std::function<void(int player, int position)> programSearchSelection;
        // "Song_program": the "Files" tab's selected files into a player at a position.
        std::function<void(int player, int position)> programSelectedFiles;
        // The macro editor's command text (Macro_Command_text).
        std::function<QString()> macroCommandText = {};
        // A cell of a log row dropped on screen row `row`: its event (or, for the time
        // cell, its group) is programmed there through the log.
        std::function<void(int row, const ControlDrag& cell)> programLogCell = {};
        // The "<Auto>" box dropped on a player position: an auto row through the auto program.
        std::function<void(int player, int position)> programAutoEvent = {};
    };

    explicit PlayerDropTarget(Services services);

    // A control of the main window dropped on screen row `row`.
    void Drag_and_drop_to_player(int row, const ControlDrag& source);
    // Text dropped on screen row `row`: the name of the list it comes from.
    void OLE_drag_drop_player(int row, const QString& data);

private:
    bool lockAllows() const;

    Services services_;
};

} // namespace zarvo
