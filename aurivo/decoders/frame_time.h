#pragma once

#include "aurivo/aurivo_export.h"

#include <cmath>
#include <cstdint>
#include <limits>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Milliseconds as the 32-bit figures hold them, halves to even: a length past 24.8
// days (a damaged header) reads as the largest figure instead of overflowing.
inline std::int32_t saturatedMilliseconds(double milliseconds)
{
    if (std::isnan(milliseconds))
        return 0;
    const double rounded = std::nearbyint(milliseconds);
    if (rounded >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(rounded);
}

// Frames (one sample per channel) to whole milliseconds, halves to even; 0 without a
// rate.
inline std::int32_t framesToMilliseconds(std::int64_t frames, std::int64_t sampleRate)
{
    if (sampleRate <= 0)
        return 0;
    return saturatedMilliseconds(double(frames) * 1000.0 / double(sampleRate));
}

// A time in milliseconds to the frame that starts there (rounded to the nearest).
inline std::int64_t millisecondsToFrames(double milliseconds, std::int64_t sampleRate)
{
    return std::int64_t(std::llround(milliseconds * double(sampleRate) / 1000.0));
}

} // namespace aurivo
AURIVO_PUBLIC_END
