/*
 * Turns drops on a player screen row into list edits. playerRowPlace maps the row to a player and
 * a position, and the lock is checked. The source then decides what happens there: a catalogue
 * entry, the break entry, a script row, an auto row or a log event is programmed, or a row is
 * moved. This goes through the Players object or the optional service callbacks, and an unset
 * callback does nothing.
 */
#include "player/players/player_drop_target.h"

#include "player/players/players.h"

namespace zarvo {

PlayerDropTarget::PlayerDropTarget(Services services) : services_(std::move(services)) {}

bool PlayerDropTarget::lockAllows() const
{
    return zarvo::lockAllows(services_.players.hooks());
}

void PlayerDropTarget::Drag_and_drop_to_player(int row, const ControlDrag& source)
{
    Players& players = services_.players;
    const PlayerRowPlace target = playerRowPlace(players, row);
    // A negative player means the row belongs to neither player. Nothing happens then, or while
    // the lock forbids it.
    if (target.player < 0 || !lockAllows())
        return;
    if (isLogCell(source.name)) {
        if (services_.programLogCell)
            services_.programLogCell(row, source);
    } else if (isCatalogueSource(source.name)) {
        // The dragged entry is whatever Players holds in Link_song.
        players.Program_Track(target.player, target.position);
    } else if (source.name == kBreakDragBox) {
        const QString current = players.Link_song();
        // Entry 1 is programmed as the break, then the link is put back.
        players.setLink_song(QStringLiteral("1"));
        players.Program_Track(target.player, target.position);
        players.setLink_song(current);
    } else if (source.name == kMacroCommandText) {
        // A script row: the players hand its command to Run_Macro_command when they reach it.
        if (services_.macroCommandText)
            players.Program_Track_Auto(target.player, target.position, {}, {},
                                       QStringLiteral("<<--Script-->>") + services_.macroCommandText());
    } else if (source.name == kAutoFillProgramEvent) {
        if (services_.programAutoEvent)
            services_.programAutoEvent(target.player, target.position);
    } else if (isPlayerRowCell(source.name)) {
        // source.index is the screen row the drag began on, mapped the same way as the target.
        const PlayerRowPlace from = playerRowPlace(players, source.index);
        if (from.player >= 0)
            players.Move_Track(from.position, from.player, target.position, target.player);
    }
}

void PlayerDropTarget::OLE_drag_drop_player(int row, const QString& data)
{
    Players& players = services_.players;
    const PlayerRowPlace target = playerRowPlace(players, row);
    if (target.player < 0 || !lockAllows())
        return;
    // data names the list the drop came from; any other text is ignored.
    if (data == QLatin1String("Song_Search")) {
        if (services_.programSearchSelection)
            services_.programSearchSelection(target.player, target.position);
    } else if (data == QLatin1String("Song_program")) {
        // Files are never dropped onto the track that is on air.
        const int slot = players.slotAt(target.player, target.position);
        if (players.tracks().inUse(slot) && players.tracks()[slot].status == TrackStatus::Playing)
            return;
        if (services_.programSelectedFiles)
            services_.programSelectedFiles(target.player, target.position);
    }
}

} // namespace zarvo
