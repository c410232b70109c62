#pragma once

#include "player/macros/script_control.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace zarvo {

class AutoProgram;
class CartSet;
class CatalogueService;
class DatePickers;
class ErrorListModel;
class LevelMonitor;
class MacroRunner;
class MainWindowState;
class MixerWindowState;
class PlayedMaterial;
class PlayerSettings;
class Players;
class ScheduleLog;
class SerialRemotes;
class SettingsDialog;
class WebTabs;

// What a text box or a list keeps for itself (the text typed before its button is
// pressed, the row selected), by control name, shared by the objects that use it.
class ScriptControlStates
{
public:
    std::shared_ptr<QString> text(const QString& control);
    std::shared_ptr<int> row(const QString& control);

private:
    QHash<QString, std::shared_ptr<QString>> texts_;
    QHash<QString, std::shared_ptr<int>> rows_;
};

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
    ScheduleLog* log = nullptr;
    AutoProgram* autoProgram = nullptr;
    DatePickers* dates = nullptr;
    MainWindowState* window = nullptr;
    SettingsDialog* settingsDialog = nullptr;
    MixerWindowState* mixer = nullptr;
    WebTabs* web = nullptr;
    PlayedMaterial* played = nullptr;
    LevelMonitor* levels = nullptr;
    SerialRemotes* serial = nullptr;
    CatalogueService* catalogue = nullptr;
    // The bracket filler's work list (General_work_list_box) of the last run.
    std::function<QStringList()> workList{};
    // "Apply Colour Settings".
    std::function<void()> applyColours{};
    std::shared_ptr<ScriptControlStates> states = std::make_shared<ScriptControlStates>();
};

// The behaviour of one control object (`Player_Play_button`, element 0): the same
// operations its button, box or list performs in the window.
ScriptControlBehaviour scriptControlBehaviour(const ScriptObjectSources& sources, const QString& name, int index);

} // namespace zarvo
