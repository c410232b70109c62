#pragma once

#include "player/players/control_drag.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace zarvo {

class Players;

// The "<Auto>" box of the auto-program editor as it is dragged: the category in its
// category box and the event's date and time, of which the time option keeps the
// minutes ("Min"), the time of day ("Hrs:Min") or all ("Date:Hr:Min").
struct AutoFillEvent
{
    enum class TimeOption { Min, HrsMin, DateHrMin };
    QString category;
    QDate date;
    QTime time;
    TimeOption option = TimeOption::DateHrMin;
};
// The event's time as its auto row holds it: "DD-MM-YYYY hh:mm:ss", or its last 8 or 5
// characters.
QString autoEventTimeText(const AutoFillEvent& event);
inline const QString kAutoFillProgramEvent = QStringLiteral("AUTO_FILL_PROGRAM_EVENT");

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
        // The auto-program editor's "<Auto>" box; none while there is no editor.
        std::function<std::optional<AutoFillEvent>()> autoFillEvent = {};
        // Whether a category is in the catalogue the browser shows.
        std::function<bool(const QString& category)> categoryKnown = {};
        // A line for the error list (which then shows itself).
        std::function<void(const QString& line)> reportError = {};
    };

    explicit PlayerDropTarget(Services services);

    // A control of the main window dropped on screen row `row`.
    void Drag_and_drop_to_player(int row, const ControlDrag& source);
    // Text dropped on screen row `row`: the name of the list it comes from.
    void OLE_drag_drop_player(int row, const QString& data);

private:
    bool lockAllows() const;
    void dropAutoFillEvent(int player, int position);

    Services services_;
};

} // namespace zarvo
