#pragma once

#include <QString>
#include <QStringList>

namespace zarvo {

// The hour words, index 0 to 12 ("Twelve", "One" .. "Twelve").
const QStringList& hourWords();
// The minute words, index 0 to 30 ("O'clock", "One" .. "Twelve", "Thirteen" ..
// "Quarter" .. "Half"), with the capitals the station's displays have always had.
const QStringList& minuteWords();

// The time of day in words, as presenters read it on air: "Twenty Seven Past Eleven",
// "Quarter To Twelve", "Three O'clock". `hour` 0 to 23, `minute` 0 to 59.
QString timeInWords(int hour, int minute);

} // namespace zarvo
