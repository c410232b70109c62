#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_toc_track.h"

#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A disc's table of contents: track n at position n (from 1), and the lead-out at
// position TrackCount, so TrackCount is the last track number + 1 and the lead-out
// start is where the last track ends.
class cTOC
{
public:
    int TrackCount() const { return int(tracks_.size()); }
    // Replaces the table with that many empty tracks numbered from 1.
    void setTrackCount(int count);

    // Null outside 1 … TrackCount.
    cTOCTrack* track(int NumTrack);
    const cTOCTrack* track(int NumTrack) const;

    // Sectors from the start of track n to the start of the next position; 0 when
    // either is missing or the addresses run backwards.
    int trackLength(int NumTrack) const;

private:
    std::vector<cTOCTrack> tracks_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
