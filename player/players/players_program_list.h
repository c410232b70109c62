#pragma once

#include "player/players/program_list_target.h"

namespace zarvo {

class Players;

// The two players as program list files fill and save them.
class PlayersProgramList : public ProgramListPlayers
{
public:
    // The operator's current entry (Link_song) is put back after each entry, so the
    // catalogue browser has nothing to refresh when a file has gone in.
    explicit PlayersProgramList(Players& players);

    QList<ProgramRow> playerRows(int player) const override;
    bool topTrackPlaying(int player) const override;
    bool programEntry(int player, int entry, int position) override;
    bool programSpecialRow(int player, const QString& text, int position) override;
    bool programFileTrack(int player, const FileListTrack& track, int position) override;

private:
    Players& players_;
};

} // namespace zarvo
