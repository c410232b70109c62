/*
 * Wires the macro side of the main window to the station. It creates the macro editor, its hidden
 * Macros window, the hidden script window and the MacroFrame, which it places in Macro_Frame's
 * layout. It then installs the macro interpreter's hooks and the editor's script controls, and
 * previews keys through an application-wide event filter. Hooks and script controls do their
 * window work through later, so the command or script that asked for it returns first. The
 * destructor removes the filter and clears every hook and the browser it set, so the interpreter
 * cannot call into a destroyed object.
 */
#include "player/ui/macros/macro_windows.h"

#include "player/catalogue/catalogue.h"
#include "player/catalogue/catalogue_service.h"
#include "player/core/station.h"
#include "player/macros/key_token.h"
#include "player/macros/keyboard_commands.h"
#include "player/macros/macro_editor.h"
#include "player/macros/macro_editor_script_controls.h"
#include "player/services/mixer_window_state.h"
#include "player/ui/macros/get_key.h"
#include "player/macros/macro_interpreter.h"
#include "player/players/players.h"
#include "player/ui/macros/macro_frame.h"
#include "player/ui/macros/macros_form.h"
#include "player/ui/macros/script_window.h"
#include "player/ui/text_field_focus.h"
#include "common/routine_error.h"
#include "player/macros/script_host.h"

#include <QFileDialog>
#include <QPushButton>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace zarvo {

MacroWindows::MacroWindows(Station& station, Window window)
    : QObject(window.mainWindow), station_(station), window_(std::move(window))
{
    // This lock check is shared by the Macros window and the frame. When the players have no
    // lockAllows hook installed, everything is allowed.
    const auto lockAllows = [this] {
        const auto& allows = station_.players().hooks().lockAllows;
        return !allows || allows();
    };
    // Each provider reads the station when the editor calls it, so the editor always sees the
    // current date, choices and devices.
    editor_ = new MacroEditor(station_.settings(),
                              {[this] { return station_.stationTime().date(); },
                               [this] { return station_.catalogue().catalogue().categoryChoices(); },
                               [this] { return station_.catalogue().catalogue().fillChoices(); },
                               [this] { return station_.mixerWindow().devices(); }},
                              this);
    form_ = new MacrosForm(*editor_,
                           {lockAllows,
                            [this] {
                                // Save_config_file fills error when it fails, and the warning
                                // shows that text over the Macros window.
                                QString error;
                                if (!station_.Save_config_file(&error))
                                    QMessageBox::warning(form_, QStringLiteral("Macros"), error);
                            },
                            station_.Start_base_dir()},
                           window_.mainWindow);
    // The form starts hidden; Create Macro brings it up through showEditor.
    form_->hide();
    window_.macroFrame->setTitle(QStringLiteral("Running Macro Commands"));
    // VBscriptobject: hidden; script errors are shown in it, in the error list and
    // in the error log, never in a box that would hold an unattended station.
    scriptWindow_ = new ScriptWindow(station_.scriptHost(), window_.mainWindow);
    scriptWindow_->hide();
    frame_ = new MacroFrame(station_.macroRunner(),
                            {window_.focusCategoryBox, lockAllows, [this] { form_->showEditor(); },
                             [this, lockAllows] {
                                 if (window_.focusCategoryBox)
                                     window_.focusCategoryBox();
                                 if (!lockAllows())
                                     return;
                                 const QString path = QFileDialog::getOpenFileName(
                                     window_.mainWindow, QStringLiteral("Browse"), station_.Start_base_dir(),
                                     QStringLiteral("JavaScript Files (*.js);;All Files (*)"));
                                 if (path.isEmpty())
                                     return;
                                 // The path is copied into the closure by value, because the gate
                                 // may run it after this handler has returned. The run is wrapped
                                 // in trapErrors with the error log and the handler's name.
                                 station_.startupGate().whenOpen([this, path] {
                                     trapErrors(station_.errorLog(), QStringLiteral("Sub Run_VBScript_Click()"),
                                                [&] { station_.scriptHost().run_file(path); });
                                 });
                             },
                             station_.Start_base_dir()},
                            window_.macroFrame);
    // Macro_Frame must already have a layout; the frame is added to it.
    window_.macroFrame->layout()->addWidget(frame_);
    setHooks();
    addScriptControls();
    // The filter is installed on the application, so eventFilter sees key releases from every
    // window and keeps only the main window's.
    qApp->installEventFilter(this);
}

MacroWindows::~MacroWindows()
{
    // This undoes everything the constructor and setHooks installed. Otherwise the hooks would
    // keep lambdas that capture this after it is gone.
    qApp->removeEventFilter(this);
    MacroInterpreter& macros = station_.macros();
    MacroHooks& hooks = macros.hooks();
    hooks.settingsButton = nullptr;
    hooks.Save_program_list = nullptr;
    hooks.Load_program_list = nullptr;
    hooks.runMacroButton = nullptr;
    hooks.runScriptButton = nullptr;
    macros.setBrowser(nullptr);
}

QString MacroWindows::commandText() const
{
    return editor_->Macro_Command_text();
}

void MacroWindows::later(std::function<void()> work)
{
    // A zero-delay single shot runs the work on a later pass of the event loop, after the current
    // call has returned. Because this is the context object, the work is dropped if this object is
    // destroyed first.
    QTimer::singleShot(0, this, std::move(work));
}

// The editor's buttons that open a dialog or close a window do so once the script
// that pressed them has returned.
void MacroWindows::addScriptControls()
{
    // press(caption) builds an action that later finds the form's button by its caption and clicks
    // it. The button's own handler, with its lock check and dialog, then runs just as it would for
    // the operator. A caption with no button does nothing.
    const auto press = [this](const QString& caption) {
        return [this, caption] {
            later([this, caption] {
                if (QPushButton* button = form_->button(caption))
                    button->click();
            });
        };
    };
    MacroEditorWindowActions actions{press(QStringLiteral("Browse Files")),
                                     press(QStringLiteral("Load Macro")),
                                     press(QStringLiteral("Save as Macro")),
                                     press(QStringLiteral("Save Keyboard Commands")),
                                     [this] { later([this] { form_->hide(); }); },
                                     [this] {
                                         // The capture dialog is looked up now but rejected later.
                                         // It deletes itself on close, so the QPointer goes null
                                         // if it closes in between, and a stale pointer is never
                                         // used.
                                         if (GetKey* capture = form_->findChild<GetKey*>())
                                             later([capture = QPointer<GetKey>(capture)] {
                                                 if (capture)
                                                     capture->reject();
                                             });
                                     },
                                     [this] { return form_->findChild<GetKey*>() != nullptr; }};
    station_.scriptHost().addWindowControls(MacroEditorScriptControls(*editor_, std::move(actions)));
}

void MacroWindows::setHooks()
{
    MacroInterpreter& macros = station_.macros();
    macros.setBrowser(window_.browser);
    MacroHooks& hooks = macros.hooks();
    hooks.settingsButton = [this] { later(window_.settingsButton); };
    // target is captured by value because the deferred call runs after the hook has returned.
    hooks.Save_program_list = [this](int target) { later([this, target] { window_.saveProgramList(target); }); };
    hooks.Load_program_list = [this](int target) { later([this, target] { window_.loadProgramList(target); }); };
    hooks.runMacroButton = [this] { later([this] { frame_->Run_macro_Click(); }); };
    hooks.runScriptButton = [this] { later([this] { frame_->runScriptButton()->click(); }); };
}

// The main window previews every key released inside it, whichever control has the
// focus, unless a text field has it or a field has switched the preview off.
bool MacroWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Only key releases on widgets are looked at. The filter never consumes an event: every path
    // returns false.
    if (event->type() != QEvent::KeyRelease || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key the focus widget leaves passes up to its parents: it counts once, where it
    // was first delivered.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
    if (widget != first || widget->window() != window_.mainWindow || !station_.keyboard().keyPreview())
        return false;
    // Typing into a field is typing, not commands; and no key acts while the player is
    // locked (nor asks for the password: the lock frame's button does that).
    if (isTextField(QApplication::focusWidget())
        || !station_.lock().check_if_locked(LockCaller::OperatorInput))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat releases are skipped, so holding a key down fires its command only once.
    if (key->isAutoRepeat())
        return false;
    // A key with no virtual key code, which comes back as 0, sends nothing.
    const int code = virtualKeyCode(key->key(), key->modifiers());
    if (code != 0)
        station_.keyboard().Key_pressed(code, modifierBits(key->modifiers()));
    return false;
}

} // namespace zarvo
