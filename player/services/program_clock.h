#pragma once

#include "common/clock.h"

namespace zarvo {

// The program clock every routine reads "now" from: the computer's local date and
// time as a day number (days since 30 December 1899, the time of day as fraction).
// The station's displayed-time shift is not in these; see StationClock.
double Get_date_time(const Clock& clock);
// Today at 00:00:00.
double get_date(const Clock& clock);
// The time of day alone, 0 to below 1.
double get_time(const Clock& clock);

} // namespace zarvo
