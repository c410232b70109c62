/*
 * Turns station-clock intervals into real timer intervals by dividing by the clock's rate and
 * rounding, with a floor of 1 ms; for example, 1000 ms at rate 4 gives 250 ms.
 */
#include "common/station_timer.h"

#include "common/clock.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

int stationTimerInterval(int stationMs, double rate)
{
    // A zero, negative or NaN rate counts as real time.
    if (!(rate > 0))
        rate = 1.0;
    return int(std::max<long>(1, std::lround(double(stationMs) / rate)));
}

void setStationInterval(QTimer& timer, int stationMs, const Clock& clock)
{
    timer.setInterval(stationTimerInterval(stationMs, clock.rate()));
}

} // namespace zarvo
