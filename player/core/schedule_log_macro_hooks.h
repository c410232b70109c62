#pragma once

namespace zarvo {

struct MacroHooks;
class ScheduleLog;

// The "Log" panel's macro commands (Log Program To Player, Log Scroll mode, Log
// Auto/Player Click, Log To/From Time) act on the day's schedule log.
void attachScheduleLogMacroHooks(MacroHooks& hooks, ScheduleLog& log);

} // namespace zarvo
