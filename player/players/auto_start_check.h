#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace zarvo {

// Check_Auto_start's test: with the player's "Auto Start" box checked, whether the
// moment of its auto-start date and time pickers is the station's current second.
// The player tick asks ten times in that second; pressing Play again on a player that
// auto-starts changes nothing.
bool autoStartDue(bool autoStartChecked, QDate date, QTime time, const QDateTime& stationNow);

} // namespace zarvo
