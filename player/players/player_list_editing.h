#pragma once

#include "player/players/file_list_track.h"
#include "player/players/player_track.h"

#include <QString>

namespace zarvo {

class PlayerSelection;
class PlayerTransport;
class PlayersContext;

// What goes into each player's list and comes out of it: programming from the
// catalogue, auto and script rows and "Files" tab files; cueing the two top rows on
// their decks; deleting, moving and clearing rows.
class PlayerListEditing
{
public:
    PlayerListEditing(PlayersContext& context, PlayerSelection& selection, PlayerTransport& transport);

    // The current entry (Link_song) at a position; -1 (or past the end) appends.
    void Program_Track(int player, int position);
    // An auto or script row: `fullName` as it stands (as read from a program list
    // file), or else an auto row made of the category and the start-date text.
    // `position` -1 (or past the end) appends. Returns whether a row went in.
    bool Program_Track_Auto(int player, int position, const QString& category, const QString& startDate,
                            const QString& fullName);
    // A row made straight from a file of the "Files" tab, in the lowest free slot.
    bool programFileTrack(int player, int position, const FileListTrack& track);
    // "<<Program>>" and "<<Break>>".
    void Program_button_Click(int player);
    void Break_button_Click(int player);

    QString Que_Tracks(int player);
    void Delete_track(int player, int position);
    void Move_Track(int fromPosition, int fromPlayer, int toPosition, int toPlayer);
    void Query_clear_program(int player, bool ask);
    void Clear_button_Click(int player);

private:
    void markLoadedFromPosition2(int player);
    void programEntry(int player, int position, int entryNumber);
    // Puts a prepared row into the lowest free slot and the list, then redraws and cues
    // as every way of programming does. False when the table is full.
    bool insertRow(int player, int position, PlayerTrack track);

    PlayersContext& context_;
    PlayerSelection& selection_;
    PlayerTransport& transport_;
};

} // namespace zarvo
