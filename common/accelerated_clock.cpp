/*
 * now() returns start plus real elapsed time times the rate. For example, 1500 real ms at rate 60
 * gives 90000 ms past the start.
 */
#include "common/accelerated_clock.h"

#include <cmath>

namespace zarvo {

AcceleratedClock::AcceleratedClock(QDateTime start, double rate, Elapsed elapsed)
    : start_(std::move(start)), rate_(rate > 0 ? rate : 1.0), elapsed_(std::move(elapsed))
{
    if (!elapsed_) {
        const auto origin = std::chrono::steady_clock::now();
        // With no counter supplied, time counts from construction.
        elapsed_ = [origin] { return std::chrono::steady_clock::now() - origin; };
    }
}

QDateTime AcceleratedClock::now() const
{
    const double realMs = std::chrono::duration<double, std::milli>(elapsed_()).count();
    return start_.addMSecs(qint64(std::llround(realMs * rate_)));
}

} // namespace zarvo
