#pragma once

#include <cmath>
#include <cstdint>

namespace aurivo {

// Frames (one sample per channel) to whole milliseconds, halves to even; 0 without a
// rate.
inline std::int32_t framesToMilliseconds(std::int64_t frames, std::int64_t sampleRate)
{
    if (sampleRate <= 0)
        return 0;
    return std::int32_t(std::nearbyint(double(frames) * 1000.0 / double(sampleRate)));
}

// A time in milliseconds to the frame that starts there (rounded to the nearest).
inline std::int64_t millisecondsToFrames(double milliseconds, std::int64_t sampleRate)
{
    return std::int64_t(std::llround(milliseconds * double(sampleRate) / 1000.0));
}

} // namespace aurivo
