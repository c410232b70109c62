#pragma once

#include "player/players/player_row_view.h"

#include <QString>

namespace zarvo {

class PlayersContext;
struct PlayerTrack;

// What the players' screen rows and read-outs show: each row's remaining and start
// times and colours, the end of the list and the talk time.
class PlayerRowDisplay
{
public:
    explicit PlayerRowDisplay(PlayersContext& context);

    // Recomputes every row's start time and the list's end; `auto_calc_time` 1 stops
    // the walk at an auto row below the top two.
    void update_player_display_time_sub(int player, int auto_calc_time);
    PlayerRowView rowView(int row) const;

private:
    void updateTalkTime(int player);
    QString startTimeText(int player, int rowOfPlayer, const PlayerTrack& track) const;

    PlayersContext& context_;
};

} // namespace zarvo
