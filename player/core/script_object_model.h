#pragma once

#include "player/macros/script_control.h"

#include <QHash>
#include <QString>

#include <functional>

class QTimer;

namespace zarvo {

class CartSet;
class ErrorListModel;
class MacroRunner;
class PlayerSettings;
class Players;

// What the script objects of the main window and the settings dialog act on. A part
// left out leaves its controls without behaviour (the names stay registered).
struct ScriptObjectSources
{
    Players* players = nullptr;
    PlayerSettings* settings = nullptr;
    ErrorListModel* errors = nullptr;
    MacroRunner* runner = nullptr;
    CartSet* carts = nullptr;
    // Run_Macro_command: controls whose command does what their click does.
    std::function<QString(const QString& command)> runCommand;
    // The settings dialog's lpt1_port box.
    std::function<int()> lpt1Port;
    // The main window's timers by control name ("Log_timer", ...).
    QHash<QString, QTimer*> timers;
};

// The behaviour of one control object (`Player_Play_button`, element 0): the same
// operations its button, box or list performs in the window.
ScriptControlBehaviour scriptControlBehaviour(const ScriptObjectSources& sources, const QString& name, int index);

} // namespace zarvo
