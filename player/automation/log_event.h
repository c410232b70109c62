#pragma once

#include <QString>

#include <optional>

namespace zarvo {

// One event of the day's schedule log, as the log gives it: texts only, so the
// display shows exactly what the traffic system wrote.
struct LogEvent
{
    QString log_time;           // "HH:MM:SS"; empty only when no earlier row had a time
    QString Log_ref_no;         // catalogue number of the item to play; empty for none
    QString Log_description_1;
    QString Log_description_2;
    QString log_len;            // seconds as the log states them; empty for none

    bool operator==(const LogEvent&) const = default;
};

// The second of the day a log time names ("H:m:s" or "H:m"); nullopt for none.
std::optional<int> logEventSecond(const QString& log_time);

} // namespace zarvo
