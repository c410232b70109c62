/*
 * Reads the clock's local now as a day number, split into whole date and time-of-day fraction.
 */
#include "player/services/program_clock.h"

#include "common/day_number.h"

#include <cmath>

namespace zarvo {

double Get_date_time(const Clock& clock)
{
    return dayNumberFromDateTime(clock.now());
}

double get_date(const Clock& clock)
{
    return dayNumberFromDate(clock.now().date());
}

double get_time(const Clock& clock)
{
    const double now = Get_date_time(clock);
    // Example: 45000.75 gives 0.75, that is 18:00.
    return now - std::floor(now);
}

} // namespace zarvo
