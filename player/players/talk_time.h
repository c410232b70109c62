#pragma once

#include "player/players/player_state.h"
#include "player/players/player_track.h"

#include <QString>

namespace zarvo {

struct TalkTime
{
    bool written = false;  // false: leave the box's text as it was
    QString text;
    TalkBoxSize size = TalkBoxSize::Normal;
};

// The presenter's talk time over the top track `t0` (nullptr when position 0 holds no
// valid track) and the one after it `t1` (nullptr when none): the intro still to run,
// the countdown to the talk-out point, or the time left until the next intro ends.
// `listEmpty` and the box's current size decide how big the box is drawn.
TalkTime computeTalkTime(const PlayerTrack* t0, const PlayerTrack* t1, bool listEmpty, TalkBoxSize current);

// Whole seconds as the timing displays round them: x + 0.5, whole part.
double wholeSeconds(double seconds);
// "hh:mm:ss" of a number of seconds, rounded as above; negative values show as 0.
QString hmsText(double seconds);

} // namespace zarvo
