#pragma once

#include "common/clock.h"

#include <QDateTime>

namespace zarvo {

class PlayerSettings;

// Station time: the computer's clock moved by the displayed-time shift TIME_SHIFT.
// The one place the shift is applied: everything that shows, logs or compares a
// time of day reads it here, so a change of the setting moves every one of them at
// once.
class StationClock
{
public:
    StationClock(const Clock& clock, const PlayerSettings& settings) : clock_(clock), settings_(settings) {}

    QDateTime now() const;
    // The computer's own clock, unshifted.
    const Clock& computerClock() const { return clock_; }

private:
    const Clock& clock_;
    const PlayerSettings& settings_;
};

} // namespace zarvo
