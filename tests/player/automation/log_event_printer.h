#pragma once

#include "player/automation/log_event.h"

#include <ostream>

namespace zarvo {

// Failed comparisons of log events show their five fields.
inline void PrintTo(const LogEvent& e, std::ostream* os)
{
    *os << "{" << e.log_time.toStdString() << "|" << e.Log_ref_no.toStdString() << "|"
        << e.Log_description_1.toStdString() << "|" << e.Log_description_2.toStdString() << "|"
        << e.log_len.toStdString() << "}";
}

} // namespace zarvo
