#pragma once

#include "player/models/player_settings.h"

#include <QDate>
#include <QString>

namespace zarvo {

// The name of the schedule log of `date` in a format: the day as DDMMYY (each part
// the last two digits of its number) framed the way each traffic system names its
// files, with `extension` (trimmed) after the dot.
QString logFileNameOfDay(QDate date, LogType format, const QString& extension);

// What the "Log File" settings say about the log of `date`: its file name for the
// chosen format, where it is looked for, and the layout of one line with an example.
QString logFileDescription(QDate date, const PlayerSettingsValues& values);

} // namespace zarvo
