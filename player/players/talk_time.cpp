/*
 * Works out the talk box's text and size from the top track's intro and talk-out marks, with the
 * next track's intro when there is one. The text comes from whole-second rounding and "mm:ss" cut
 * from "hh:mm:ss".
 */
#include "player/players/talk_time.h"

#include "common/day_number.h"

#include <cmath>

namespace zarvo {

double wholeSeconds(double seconds)
{
    // 2.5 gives 3, 2.4 gives 2 and -0.5 gives 0.
    return std::floor(seconds + 0.5);
}

QString hmsText(double seconds)
{
    return formatSecondsAsHms(wholeSeconds(seconds));
}

namespace {

QString minutesSeconds(double seconds)
{
    return hmsText(seconds).right(5);
}

} // namespace

TalkTime computeTalkTime(const PlayerTrack* t0, const PlayerTrack* t1, bool listEmpty, TalkBoxSize current)
{
    TalkTime result;
    result.size = current;
    if (listEmpty) {
        // Nothing to talk over: the box empties with the list.
        result.size = TalkBoxSize::Normal;
        result.written = true;
        return result;
    }
    // Without a valid top track the text is left as it was (written stays false), and an enlarged
    // box shrinks to reduced.
    if (!t0) {
        if (current == TalkBoxSize::Enlarged)
            result.size = TalkBoxSize::Reduced;
        return result;
    }

    const double intro = t0->talk_in - t0->position;
    const double out = t0->talk_out - t0->remaining;
    result.written = true;
    if (intro > 0) {
        result.text = minutesSeconds(intro);
    } else if (out < 0) {
        // With talk_out 10 and remaining 25, out is -15 and the box shows "-00:00:15".
        result.text = QLatin1Char('-') + hmsText(-out);
    } else if (t1) {
        // With talk_out 10, the next intro 8 and fade_out 5, gap is 13. When out is 4 the box
        // shows "00:09".
        const double gap = t0->talk_out + t1->talk_in - t0->fade_out;
        result.text = gap > 0 ? minutesSeconds(gap - out) : QStringLiteral("00:00");
    } else {
        result.text = minutesSeconds(out);
    }

    const bool talkWindowOpen = intro > 0 || out >= 0;
    const bool holdsAtTheEnd = (t1 && t1->kind() == RowKind::Break) || t0->status == TrackStatus::Paused
                               || t0->status == TrackStatus::Stopped;
    if (!talkWindowOpen)
        result.size = TalkBoxSize::Normal;
    else if (holdsAtTheEnd)
        result.size = TalkBoxSize::Enlarged;
    return result;
}

} // namespace zarvo
