#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>

namespace zarvo {

// A free-running counter and its ticks per second: elapsed time between two readings
// that no change of the wall clock disturbs.
struct HighResolutionCounter
{
    std::function<qint64()> reading;
    qint64 frequency = 1;

    static HighResolutionCounter steady()
    {
        using Clock = std::chrono::steady_clock;
        return {[] { return qint64(Clock::now().time_since_epoch().count()); },
                qint64(Clock::period::den / Clock::period::num)};
    }
};

} // namespace zarvo
