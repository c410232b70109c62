/*
 * Decides whether a row's auto start fires on this tick, comparing the station date and time to
 * the second.
 */
#include "player/players/auto_start_check.h"

namespace zarvo {

bool autoStartDue(bool autoStartChecked, QDate date, QTime time, const QDateTime& stationNow)
{
    if (!autoStartChecked || !date.isValid() || !time.isValid())
        return false;
    // Milliseconds are dropped from both sides, so the start matches during the whole second it
    // names; a tick that skips that second misses it.
    const QTime start(time.hour(), time.minute(), time.second());
    const QTime nowTime = stationNow.time();
    const QTime now(nowTime.hour(), nowTime.minute(), nowTime.second());
    return date == stationNow.date() && start == now;
}

} // namespace zarvo
