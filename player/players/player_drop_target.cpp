#include "player/players/player_drop_target.h"

#include "player/players/players.h"

namespace zarvo {

QString autoEventTimeText(const AutoFillEvent& event)
{
    const QString full =
        event.date.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' ') + event.time.toString(QStringLiteral("hh:mm:ss"));
    switch (event.option) {
    case AutoFillEvent::TimeOption::Min: return full.right(5);
    case AutoFillEvent::TimeOption::HrsMin: return full.right(8);
    case AutoFillEvent::TimeOption::DateHrMin: break;
    }
    return full;
}

PlayerDropTarget::PlayerDropTarget(Services services) : services_(std::move(services)) {}

void PlayerDropTarget::dropAutoFillEvent(int player, int position)
{
    if (!services_.autoFillEvent)
        return;
    const std::optional<AutoFillEvent> event = services_.autoFillEvent();
    if (!event || event->category.isEmpty())
        return;
    const QString category = event->category.trimmed();
    if (services_.categoryKnown && services_.categoryKnown(category.toUpper())) {
        services_.players.Program_Track_Auto(player, position, category, autoEventTimeText(*event), QString());
    } else if (services_.reportError) {
        services_.reportError(QString());
        services_.reportError(QStringLiteral("Unrecognized category"));
        services_.reportError(event->category);
    }
}

bool PlayerDropTarget::lockAllows() const
{
    return zarvo::lockAllows(services_.players.hooks());
}

void PlayerDropTarget::Drag_and_drop_to_player(int row, const ControlDrag& source)
{
    Players& players = services_.players;
    const PlayerRowPlace target = playerRowPlace(players, row);
    if (target.player < 0 || !lockAllows())
        return;
    if (isLogCell(source.name)) {
        if (services_.programLogCell)
            services_.programLogCell(row, source);
    } else if (isCatalogueSource(source.name)) {
        players.Program_Track(target.player, target.position);
    } else if (source.name == kBreakDragBox) {
        const QString current = players.Link_song();
        players.setLink_song(QStringLiteral("1"));
        players.Program_Track(target.player, target.position);
        players.setLink_song(current);
    } else if (source.name == kMacroCommandText) {
        // A script row: the players hand its command to Run_Macro_command when they reach it.
        if (services_.macroCommandText)
            players.Program_Track_Auto(target.player, target.position, {}, {},
                                       QStringLiteral("<<--Script-->>") + services_.macroCommandText());
    } else if (source.name == kAutoFillProgramEvent) {
        dropAutoFillEvent(target.player, target.position);
    } else if (isPlayerRowCell(source.name)) {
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
