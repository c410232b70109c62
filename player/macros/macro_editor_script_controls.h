#pragma once

#include "player/macros/script_control.h"

#include <functional>
#include <memory>

namespace zarvo {

class MacroEditor;

// What the macro editor's buttons do beyond the editor's state: each opens a file
// dialog or closes a window, which the window does once the script has returned.
struct MacroEditorWindowActions
{
    std::function<void()> browseFiles;     // "Browse Files"
    std::function<void()> loadMacro;       // "Load Macro"
    std::function<void()> saveMacro;       // "Save as Macro"
    std::function<void()> saveKeyboard;    // "Save Keyboard Commands"
    std::function<void()> exit;            // "Exit" (Cancel)
    std::function<void()> cancelKeyCapture; // Get_key's "Cancel"
    std::function<bool()> keyCaptureOpen;
};

// The script objects of the macro editor (`Macros_`) and of the key capture window
// (`Get_key_`) over the editor the window shows: a script builds a command the way the
// operator does (`Macros_Macro_Main_item.Text = "Wait for Time"`, `Macros_Sub_item[1].Text
// = "Weekday"`, `Macros_Script_add.click()`). The lists keep their selected rows, which
// "Move Up", "Move Down" and "Delete" act on.
class MacroEditorScriptControls
{
public:
    MacroEditorScriptControls(MacroEditor& editor, MacroEditorWindowActions actions);

    // Empty for a name of another window.
    ScriptControlBehaviour operator()(const QString& name, int index) const;

private:
    MacroEditor* editor_;
    MacroEditorWindowActions actions_;
    std::shared_ptr<int> macroRow_;
    std::shared_ptr<int> keyRow_;
};

} // namespace zarvo
