#pragma once

#include <QTimer>

namespace zarvo {

class Clock;

// The real interval of a timer meant to fire every `stationMs` milliseconds of a clock
// that runs `rate` times faster than real time. A timer counts whole milliseconds, so
// the result is rounded and never below 1: at high rates a timer fires less often than
// the rate asks, and logic that must keep station time compares the clock's readings
// rather than counting ticks.
int stationTimerInterval(int stationMs, double rate);

// Sets `timer` to fire every `stationMs` milliseconds of `clock`'s time. Every timer
// whose work follows the station's day goes through here.
void setStationInterval(QTimer& timer, int stationMs, const Clock& clock);

} // namespace zarvo
