/*
 * Keeps track n at element n-1, answers null outside 1 … TrackCount and measures a track against
 * the next position's start: track 12 at 200000 before a lead-out at 215000 is 15000 sectors.
 */
#include "aurivo/cd/c_toc.h"

namespace aurivo {

void cTOC::setTrackCount(int count)
{
    tracks_.clear();
    for (int n = 1; n <= count; ++n)
        tracks_.emplace_back(std::uint8_t(n), 0);
}

cTOCTrack* cTOC::track(int NumTrack)
{
    return NumTrack >= 1 && NumTrack <= TrackCount() ? &tracks_[std::size_t(NumTrack - 1)] : nullptr;
}

const cTOCTrack* cTOC::track(int NumTrack) const
{
    return NumTrack >= 1 && NumTrack <= TrackCount() ? &tracks_[std::size_t(NumTrack - 1)] : nullptr;
}

int cTOC::trackLength(int NumTrack) const
{
    const cTOCTrack* first = track(NumTrack);
    const cTOCTrack* next = track(NumTrack + 1);
    if (!first || !next || next->StartLBA < first->StartLBA)
        return 0;
    return next->StartLBA - first->StartLBA;
}

} // namespace aurivo
