#pragma once

#include <QStringList>

#include <functional>

namespace zarvo {

class AutoProgram;
class LogProgramming;
struct MacroHooks;
struct PlayerHooks;

// Wires the auto program to what calls it: the players time and expand their auto
// rows through it, the log's "Auto" and log drops add to its plan, and the "Auto
// Program ..." macro commands act on its panel and plan. The commands that open a
// file dialog are left to the panel, which owns the dialogs.
void attachAutoProgramHooks(AutoProgram& autoProgram, PlayerHooks& players, MacroHooks& macros, LogProgramming& log,
                            std::function<QStringList()> fillChoices);

} // namespace zarvo
