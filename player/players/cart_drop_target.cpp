/*
 * Routes a drop on a cart to the cart set. A dragged control is told apart by its name: a log
 * cell, a catalogue field, the "Empty" box or a player row cell. Dropped text is either the song
 * search's marker or a trigger to load the first file selected in the "Files" tab. Any optional
 * service left empty makes its kind of drop do nothing.
 */
#include "player/players/cart_drop_target.h"

#include "common/numbers.h"
#include "player/players/cart_set.h"
#include "player/players/players.h"

#include <QFileInfo>

namespace zarvo {

CartDropTarget::CartDropTarget(Services services) : services_(std::move(services)) {}

void CartDropTarget::dropControl(int cart, const ControlDrag& source)
{
    CartSet& carts = services_.carts;
    Players& players = services_.players;
    if (isLogCell(source.name)) {
        if (services_.loadLogCell)
            services_.loadLogCell(cart, source);
    } else if (isCatalogueSource(source.name)) {
        // The entry number comes from Players::Link_song() through integerPrefix, not from the
        // drag, so the entry the browser currently shows is the one loaded.
        carts.program_track_from_Catalog_to_cart(cart, integerPrefix(players.Link_song()));
    } else if (source.name == kEmptyCartBox) {
        carts.Empty_cart(cart);
    } else if (isPlayerRowCell(source.name)) {
        const PlayerRowPlace from = playerRowPlace(players, source.index);
        // Slot -1 stands for a row outside both players, so the slot lookup is skipped there and
        // inUse decides whether a track backs the row.
        const int slot = from.player >= 0 ? players.slotAt(from.player, from.position) : -1;
        if (!players.tracks().inUse(slot))
            return;
        // The track is copied by value before Delete_track, so its path and description still hold
        // after the row is removed.
        const PlayerTrack track = players.tracks()[slot];
        carts.loadFile(cart, track.filePath(), track.description, track.relative_path);
        // The row leaves its player even when the cart could not take its file.
        players.Delete_track(from.player, from.position);
    }
}

void CartDropTarget::dropData(int cart, const QString& data)
{
    if (data == QLatin1String("Song_Search")) {
        if (services_.programSearchSelection)
            services_.programSearchSelection(cart);
        return;
    }
    // Any text other than the marker loads the Files tab's selection; the caption is the file name
    // without its directory (for example /music/a.mp3 gives a.mp3), and no entry text is kept.
    const QString file = services_.firstSelectedFile ? services_.firstSelectedFile() : QString();
    if (!file.isEmpty())
        services_.carts.loadFile(cart, file, QFileInfo(file).fileName(), QString());
}

} // namespace zarvo
