/*
 * Station time: the computer clock moved by the TIME_SHIFT setting, read afresh on each call.
 */
#include "player/models/station_clock.h"

#include "player/models/player_settings.h"
#include "player/models/time_shift.h"

namespace zarvo {

QDateTime StationClock::now() const
{
    return shiftedTime(clock_.now(), settings_.values().Time_shift);
}

} // namespace zarvo
