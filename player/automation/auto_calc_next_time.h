#pragma once

#include <QString>

#include <optional>

namespace zarvo {

// The event moment an auto row's time text names, as a day number: "mm:ss" is the next
// time that minute and second come round after `ret_x` (a day number), "hh:mm:ss" the
// next time that time of day comes round, and a full "dd-MM-yyyy hh:mm:ss" that
// moment. Any other text names no moment.
std::optional<double> auto_calc_next_time(const QString& work_time, double ret_x);

} // namespace zarvo
