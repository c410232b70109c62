/*
 * Turns the TIME_SHIFT text into seconds held within a day either way, and applies that shift to a
 * time.
 */
#include "player/models/time_shift.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

bool isTimeShiftInRange(QStringView text)
{
    return std::fabs(numericPrefix(text)) <= kMaxTimeShiftSeconds;
}

double timeShiftSeconds(QStringView text)
{
    const double seconds = numericPrefix(text);
    // A text that gives no number means no shift; a shift of 90000 is held to 86400.
    if (std::isnan(seconds))
        return 0;
    return std::clamp(seconds, -kMaxTimeShiftSeconds, kMaxTimeShiftSeconds);
}

QDateTime shiftedTime(const QDateTime& clock, QStringView shift)
{
    return clock.addMSecs(static_cast<qint64>(std::llround(timeShiftSeconds(shift) * 1000.0)));
}

} // namespace zarvo
