#pragma once

#include "player/automation/log_event.h"
#include "player/models/player_settings.h"

#include <QByteArrayView>
#include <QList>

namespace zarvo {

// Turns the bytes of a schedule log (Windows-1252 text) into its events, in file
// order, by the format the station's traffic system writes. Never fails: whatever
// part of a damaged log can be read becomes events.
QList<LogEvent> parseLogFile(LogType format, QByteArrayView bytes);

} // namespace zarvo
