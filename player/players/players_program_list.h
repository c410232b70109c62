#pragma once

#include "player/players/program_list_target.h"

#include <functional>

namespace zarvo {

class Players;

// The two players as program list files fill and save them.
class PlayersProgramList : public ProgramListPlayers
{
public:
    // The operator's current entry (Link_song) is put back after each entry;
    // `finished` runs when a whole file has gone in, so the catalogue browser shows
    // the entry again.
    explicit PlayersProgramList(Players& players, std::function<void()> finished = {});

    QList<ProgramRow> playerRows(int player) const override;
    bool topTrackPlaying(int player) const override;
    bool programEntry(int player, int entry, int position) override;
    bool programSpecialRow(int player, const QString& text, int position) override;
    bool programFileTrack(int player, const FileListTrack& track, int position) override;
    void programmingFinished() override;

private:
    Players& players_;
    std::function<void()> finished_;
};

} // namespace zarvo
