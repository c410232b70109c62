/*
 * Turns a log time into seconds since midnight, trying "H:m:s" before "H:m"; "10:05" gives 36300.
 */
#include "player/automation/log_event.h"

#include <QTime>

namespace zarvo {

std::optional<int> logEventSecond(const QString& log_time)
{
    for (const char* format : {"H:m:s", "H:m"}) {
        const QTime time = QTime::fromString(log_time.trimmed(), QLatin1String(format));
        if (time.isValid())
            return time.msecsSinceStartOfDay() / 1000;
    }
    return std::nullopt;
}

} // namespace zarvo
