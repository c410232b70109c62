#pragma once

#include "player/players/file_list_track.h"
#include "player/players/program_list_file.h"

#include <QList>
#include <QString>

namespace zarvo {

// What program list files need from the two players.
class ProgramListPlayers
{
public:
    virtual ~ProgramListPlayers() = default;

    // The rows of player 0 or 1, top first.
    virtual QList<ProgramRow> playerRows(int player) const = 0;
    // Whether the track at position 0 of the player is playing.
    virtual bool topTrackPlaying(int player) const = 0;
    // Puts catalogue entry `entry` into the player at `position` (-1 appends) as the
    // player's "<<Program>>" does, with Link_song restored afterwards. Returns whether
    // a row was inserted.
    virtual bool programEntry(int player, int entry, int position) = 0;
    // Hands an "<<--Auto-->>" or "<<--Script-->>" text to the auto program, which puts
    // the special row into the player. Returns whether a row was inserted.
    virtual bool programSpecialRow(int player, const QString& text, int position) = 0;
    // Fills the free slot with the lowest number from a file of the "Files" tab and
    // puts it into the player at `position` (-1 appends), then redraws and cues.
    virtual bool programFileTrack(int player, const FileListTrack& track, int position) = 0;
    // A whole file went in: the catalogue browser refreshes.
    virtual void programmingFinished() {}
};

// What program list files need from the nine carts.
class ProgramListCarts
{
public:
    virtual ~ProgramListCarts() = default;

    virtual QString cartCaption(int cart) const = 0;
    // The catalogue entry's relative path the cart holds; empty when none.
    virtual QString cartEntryText(int cart) const = 0;
    virtual void Empty_cart(int cart) = 0;
    // program_track_from_Catalog_to_cart with Link_song set to `entry` and restored.
    virtual void programCart(int cart, int entry) = 0;
};

} // namespace zarvo
