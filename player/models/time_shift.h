#pragma once

#include <QDateTime>
#include <QStringView>

namespace zarvo {

// TIME_SHIFT: the seconds added to the computer's clock for everything the station
// shows, logs and compares. A shift of more than a day either way is no clock setting
// but a damaged value, and is held to a day.
inline constexpr double kMaxTimeShiftSeconds = 86400;

// The shift a setting text gives, held within a day either way.
double timeShiftSeconds(QStringView text);

// Whether the text's shift is within a day either way.
bool isTimeShiftInRange(QStringView text);

// The station time: `clock` moved by the setting text's shift.
QDateTime shiftedTime(const QDateTime& clock, QStringView shift);

} // namespace zarvo
