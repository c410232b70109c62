#pragma once

#include "aurivo/aurivo_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A fade worked out sample by sample on the audio thread from the source's own
// position: from `startFrame` (frames the source has played) over `lengthFrames`, the
// level in hundredths of a decibel runs from `fromLevel` to `toLevel` along the square
// of the elapsed share, and holds `toLevel` after the end. Levels are capped at 0 (the
// source's own level); -10000 is silence.
struct FadeCurve
{
    bool active = false;
    std::int64_t startFrame = 0;  // may lie before the source's first frame
    std::uint64_t lengthFrames = 0;
    double fromLevel = 0;
    double toLevel = -10000;

    bool started(std::uint64_t played) const { return active && std::int64_t(played) >= startFrame; }
    double levelAt(std::uint64_t played) const
    {
        const double elapsed = lengthFrames == 0 ? 1.0
                                                 : std::min(1.0, double(std::int64_t(played) - startFrame) / double(lengthFrames));
        return std::min(0.0, fromLevel + (toLevel - fromLevel) * elapsed * elapsed);
    }
    static float gainOf(double hundredthsOfDb)
    {
        return hundredthsOfDb <= -10000 ? 0.0f : float(std::pow(10.0, hundredthsOfDb / 2000.0));
    }
};

} // namespace aurivo
AURIVO_PUBLIC_END
