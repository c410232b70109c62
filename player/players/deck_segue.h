#pragma once

#include "player/players/player_state.h"
#include "player/players/player_track.h"

#include <array>
#include <functional>

namespace zarvo {

class MediaPlayers;

// Hands the sequencing step's timing to the engine. The 100 ms tick decides what
// happens; this makes it heard on the right frame: when the tick sees the top track's
// cross-over within the next two ticks, the next track's deck is armed to start on
// the output frame on which the top track reaches it, and the top track's fade is run
// by the engine along the sequencing curve from that same frame. The tick keeps every
// rule of the step (statuses, removal, the played record); it no longer decides when
// sound starts.
class DeckSegue
{
public:
    // The tick period the arming looks ahead by.
    static constexpr double kTickSeconds = 0.1;

    // `rate`: how many station seconds pass per real second (the accelerated clock's
    // rate, 1 on the computer's clock).
    DeckSegue(MediaPlayers& decks, double rate = 1);

    // After each step of `player`, with its top and next rows (null when absent).
    // `levelOf` gives a track's unfaded deck level, as the step sets it.
    void follow(int player, PlayerTrack* top, const PlayerTrack* next, double fadeTime, bool volumeControl,
                const std::function<int(const PlayerTrack&)>& levelOf);

private:
    struct Armed
    {
        int leader = -1;
        int follower = -1;
        double crossAt = 0;
        bool started = false;  // the follower's start is armed in the engine
        bool fade = false;     // the leader's fade is armed in the engine
    };

    void disarm(Armed& armed);

    MediaPlayers& decks_;
    // How far ahead of the cross-over the start is armed, in track seconds: two ticks of
    // the window thread in real time, so a tick that comes late on a clock run faster
    // still finds the cross-over ahead of it.
    double lookAhead_;
    std::array<Armed, kPlayerCount> armed_{};
};

} // namespace zarvo
