#pragma once

#include "common/clock.h"

#include <chrono>
#include <functional>

namespace zarvo {

// A clock that runs `rate` times faster than real time from a chosen moment, so a
// headless station can live through a broadcast day, its midnight or a daylight-saving
// change in minutes. Time advances as real elapsed time (a steady counter, which no
// change of the computer's clock disturbs) times the rate, added to the start in
// absolute terms: on a day whose clocks go forward the station's local time jumps from
// 01:00 to 02:00 exactly as the wall clock would.
class AcceleratedClock final : public Clock
{
public:
    // Real time elapsed since the clock started.
    using Elapsed = std::function<std::chrono::nanoseconds()>;

    // `elapsed` is the steady counter since construction unless a test drives it.
    AcceleratedClock(QDateTime start, double rate, Elapsed elapsed = {});

    QDateTime now() const override;
    double rate() const override { return rate_; }
    const QDateTime& start() const { return start_; }

private:
    QDateTime start_;
    double rate_;
    Elapsed elapsed_;
};

} // namespace zarvo
