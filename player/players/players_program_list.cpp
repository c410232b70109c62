/*
 * Lets a program-list builder work with the players: it reads each player's rows as description
 * and path, tells whether a top track plays, and adds catalogue entries, special rows and file
 * tracks at a position. The finished callback, when one was given, runs when programming is done.
 */
#include "player/players/players_program_list.h"

#include "player/players/players.h"

namespace zarvo {

PlayersProgramList::PlayersProgramList(Players& players, std::function<void()> finished)
    : players_(players), finished_(std::move(finished))
{
}

void PlayersProgramList::programmingFinished()
{
    if (finished_)
        finished_();
}

QList<ProgramRow> PlayersProgramList::playerRows(int player) const
{
    QList<ProgramRow> rows;
    // Slots that are not in use are skipped, so the result can be shorter than the list.
    for (int position = 0; position < players_.listLength(player); ++position) {
        const int slot = players_.slotAt(player, position);
        if (!players_.tracks().inUse(slot))
            continue;
        const PlayerTrack& track = players_.tracks()[slot];
        rows.append({track.description, track.relative_path});
    }
    return rows;
}

bool PlayersProgramList::topTrackPlaying(int player) const
{
    const int slot = players_.slotAt(player, 0);
    return players_.tracks().inUse(slot) && players_.tracks()[slot].status == TrackStatus::Playing;
}

bool PlayersProgramList::programEntry(int player, int entry, int position)
{
    // The operator's current entry survives a file being loaded under it.
    const QString current = players_.Link_song();
    // Program_Track returns nothing, so success is judged by list growth: five rows before and six
    // after gives true.
    const int before = players_.listLength(player);
    players_.setLink_song(QString::number(entry));
    players_.Program_Track(player, position);
    players_.setLink_song(current);
    return players_.listLength(player) > before;
}

bool PlayersProgramList::programSpecialRow(int player, const QString& text, int position)
{
    // Category and start date are passed empty; the text is the row's full name.
    return players_.Program_Track_Auto(player, position, QString(), QString(), text);
}

bool PlayersProgramList::programFileTrack(int player, const FileListTrack& track, int position)
{
    return players_.programFileTrack(player, position, track);
}

} // namespace zarvo
