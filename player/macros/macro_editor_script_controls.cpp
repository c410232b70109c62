/*
 * Turns a control's name and index into the behaviour a script sees, built from the script_kinds
 * helpers over the MacroEditor: reads go to the editor's getters, writes to its setters, and
 * buttons to its list edits or to the window's actions. Only "Get_key_Cancel_button" and names
 * starting "Macros_" are known; any other name, or an index out of range, gets an empty behaviour.
 * Each list's selected row lives in a shared int, so every behaviour made for that list, whenever
 * made, sees the same selection.
 */
#include "player/macros/macro_editor_script_controls.h"

#include "player/macros/macro_editor.h"
#include "player/macros/script_control_kinds.h"

#include <memory>

namespace zarvo {
namespace {

using namespace script_kinds;
using Behaviour = ScriptControlBehaviour;

// An argument list of the editor: its choices, its text and whether it is shown.
Behaviour argument(std::function<const MacroArgument&()> get, std::function<void(const QString&)> set)
{
    // The getter is called anew on each use, so the behaviour follows the editor as commands
    // change; a write checks only that the list is shown, not its choices, so a list without
    // choices takes any text.
    Behaviour b = textBox([get] { return get().text; },
                          [get, set](const QString& text) {
                              if (!get().visible)
                                  refuse(QStringLiteral("the list is not shown for this command"));
                              set(text);
                          });
    b.items = [get] { return get().items; };
    b.visible = [get] { return get().visible; };
    return b;
}

QList<int> selection(const std::shared_ptr<int>& row)
{
    // -1 stands for no selection, which makes Delete and the moves act on no line.
    return *row >= 0 ? QList<int>{*row} : QList<int>{};
}

// The selection follows the moved line.
void follow(const std::shared_ptr<int>& row, const QList<int>& moved)
{
    // The edits return one row per selected line, here the one selected line's new place; an empty
    // result leaves the row as it was.
    if (!moved.isEmpty())
        *row = moved.first();
}

// A button whose action the window may leave out: without it the button does nothing.
Behaviour windowButton(const std::function<void()>& click)
{
    return button(click ? click : [] {});
}

} // namespace

MacroEditorScriptControls::MacroEditorScriptControls(MacroEditor& editor, MacroEditorWindowActions actions)
    : editor_(&editor), actions_(std::move(actions)), macroRow_(std::make_shared<int>(-1)),
      keyRow_(std::make_shared<int>(-1))
{
}

ScriptControlBehaviour MacroEditorScriptControls::operator()(const QString& name, int index) const
{
    // Every behaviour holds this raw pointer, so none may be used after the editor is gone.
    MacroEditor* e = editor_;
    const MacroEditorWindowActions& a = actions_;
    if (name == QLatin1String("Get_key_Cancel_button")) {
        Behaviour b = windowButton(a.cancelKeyCapture);
        if (a.keyCaptureOpen)
            b.enabled = a.keyCaptureOpen;
        return b;
    }
    if (!name.startsWith(QLatin1String("Macros_")))
        return {};
    // The name without its seven-character "Macros_" prefix: "Macros_Sub_item" gives "Sub_item".
    const QString control = name.mid(int(qstrlen("Macros_")));

    if (control == QLatin1String("Macro_Main_item")) {
        Behaviour b = textBox([e] { return e->command(); },
                              [e](const QString& text) {
                                  // Only exact names from commandNames() are accepted;
                                  // Macro_Main_item_Click itself would take any text as the
                                  // command.
                                  if (!MacroEditor::commandNames().contains(text))
                                      refuse(QStringLiteral("\"%1\" is not a command of the editor").arg(text));
                                  e->Macro_Main_item_Click(text);
                              });
        b.items = [] { return MacroEditor::commandNames(); };
        return b;
    }
    if (control == QLatin1String("Sub_item") && index >= 0 && index < MacroEditor::kSubItems)
        return argument([e, index]() -> const MacroArgument& { return e->Sub_item(index); },
                        [e, index](const QString& text) { e->setSub_item(index, text); });
    if (control == QLatin1String("Lpt_inf") && (index == 0 || index == 1))
        return argument([e, index]() -> const MacroArgument& { return e->Lpt_inf(index); },
                        [e, index](const QString& text) { e->setLpt_inf(index, text); });
    if (control == QLatin1String("Lpt_bit") && index >= 0 && index < MacroEditor::kBits) {
        Behaviour b = textBox([e, index] { return e->Lpt_bit(index); },
                              [e, index](const QString& text) {
                                  // A bit takes only the current command's choices, so "(T)" is
                                  // refused for Wait for Pulse.
                                  if (!e->bitsVisible() || !e->bitChoices().contains(text))
                                      refuse(QStringLiteral("\"%1\" is not a choice of this bit").arg(text));
                                  e->setLpt_bit(index, text);
                              });
        b.items = [e] { return e->bitChoices(); };
        b.visible = [e] { return e->bitsVisible(); };
        return b;
    }
    if (control == QLatin1String("Date_select") && (index == 0 || index == 1)) {
        // Written as the command text writes it.
        Behaviour b = datePicker([e, index] { return e->Date_select(index); },
                                 [e, index](QDate date) { e->setDate_select(index, date); }, QStringLiteral("d MMM yy"));
        b.visible = [e, index] { return e->dateVisible(index); };
        return b;
    }
    if (control == QLatin1String("Time_select") && (index == 0 || index == 1)) {
        Behaviour b = timePicker([e, index] { return e->Time_select(index); },
                                 [e, index](QTime time) { e->setTime_select(index, time); });
        b.visible = [e, index] { return e->timeVisible(index); };
        return b;
    }
    if (control == QLatin1String("Macro_Command_text"))
        return textBox([e] { return e->Macro_Command_text(); });
    if (control == QLatin1String("Macro_list") && index == 0) {
        Behaviour b = list([e] { return e->macroLines(); }, macroRow_);
        b.addItem = [e](const QString& line) { e->addScriptCommand(line); };
        b.clear = [e] { e->clearMacroLines(); };
        return b;
    }
    if (control == QLatin1String("Macro_list") && index == 1) {
        // The keyboard list reads the settings' lines afresh on each use and keeps its own
        // selection in keyRow_.
        Behaviour b = list([e] { return e->keyboardLines(); }, keyRow_);
        // A keyboard line: the key's token, then the command from its first "*".
        b.addItem = [e](const QString& line) {
            // "F1*Play*Player 1*" splits into "F1" and "*Play*Player 1*"; no "*" (-1) or a leading
            // one (0) leaves no token, and the line is refused.
            const int star = int(line.indexOf(QLatin1Char('*')));
            if (star <= 0)
                refuse(QStringLiteral("\"%1\" is not a key followed by a command").arg(line));
            e->addKeyCommand(line.left(star), line.mid(star));
        };
        b.clear = [e] { e->clearKeyLines(); };
        return b;
    }
    // The Delete and Move buttons act on the macro list's selection only; keyRow_ is never read by
    // them.
    const std::shared_ptr<int> row = macroRow_;
    if (control == QLatin1String("Script_add"))
        return button([e] { e->addScriptCommand(e->Macro_Command_text()); });
    if (control == QLatin1String("Script_delete"))
        return button([e, row] {
            // Afterwards nothing stays selected, since the old row would now name a different
            // line.
            e->deleteMacroLines(selection(row));
            *row = -1;
        });
    if (control == QLatin1String("Move_up"))
        return button([e, row] { follow(row, e->moveMacroLinesUp(selection(row))); });
    if (control == QLatin1String("Move_down"))
        return button([e, row] { follow(row, e->moveMacroLinesDown(selection(row))); });
    if (control == QLatin1String("Clear_all"))
        return button([e] { e->clearMacroLines(); });
    if (control == QLatin1String("Browse_files")) {
        Behaviour b = windowButton(a.browseFiles);
        // Shown only while Filename is chosen for Sub_item(1), as browseVisible reports.
        b.visible = [e] { return e->browseVisible(); };
        return b;
    }
    if (control == QLatin1String("Load_macro"))
        return windowButton(a.loadMacro);
    if (control == QLatin1String("Save_macro"))
        return windowButton(a.saveMacro);
    // Keyboard lines are saved by the window's saveKeyboard action; the editor has no save of its
    // own for them.
    if (control == QLatin1String("Save_settings"))
        return windowButton(a.saveKeyboard);
    if (control == QLatin1String("Cancel"))
        return windowButton(a.exit);
    return {};
}

} // namespace zarvo
