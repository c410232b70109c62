/*
 * GUI tests drive the real main form and its macro windows against a Station built on a temporary
 * directory and a manual clock. The fixture loads the station, shows and activates the form, and
 * waits for the start-up gate before any test sends keys or macros. Each test acts only through
 * widgets (key releases, button clicks, combo choices). It checks the result through the station's
 * settings, window state, players, macro runner and error list. The members depend on their order:
 * dir and clock come before station, station before form, and form before macros, because each is
 * built from those above it.
 */
#include "player/ui/form1.h"

#include "player/core/station.h"
#include "player/macros/keyboard_commands.h"
#include "player/macros/macro_editor.h"
#include "player/macros/macro_interpreter.h"
#include "player/macros/macro_runner.h"
#include "player/players/players.h"
#include "player/ui/macros/get_key.h"
#include "player/ui/macros/macro_frame.h"
#include "player/ui/macros/macro_windows.h"
#include "player/ui/macros/macros_form.h"
#include "player/ui/macros/script_window.h"
#include "temp_station.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class MacroWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        station.Form_Load();
        form.show();
        form.activateWindow();
        // Key events follow the focus, so the form has to be the active window before any test
        // sends one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Keys and macros act once the start-up has the catalogue and recovery files in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return station.startupGate().isOpen(); }));
    }
    // A key released where the focus is, as the operator presses it.
    void release(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        target->setFocus();
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        // If setFocus did not take, the release goes to the form itself so the key still reaches
        // the window's handler.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &form, &event);
    }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};
    Form1 form{station};
    // The reference comes from the form, so it stays valid only as long as form does.
    MacroWindows& macros = *form.macroWindows();
};

} // namespace

TEST_F(MacroWindowsTest, KeysReleasedInTheWindowRunTheirCommandsUnlessPreviewIsOff)
{
    station.settings().edit([](PlayerSettingsValues& v) {
        // Each entry is the key and its modifiers in angle brackets, followed by the macro command
        // that the key runs.
        v.Keyboard_command_list = {"<M>*Simple mode*Toggle*", "<M><SHIFT>*Work Online*On*"};
    });
    release(form.offLineBox(), Qt::Key_M);
    EXPECT_TRUE(station.window().simpleMode());
    // The focus is on a different widget here, but the key still acts, so the binding belongs to
    // the whole window and not to one control.
    release(form.settingsButton(), Qt::Key_M, Qt::ShiftModifier);
    EXPECT_TRUE(station.settings().values().off_line_check_box);

    // While the keyboard is disabled the released key is ignored, and simple mode stays on from
    // the first release.
    station.keyboard().disable_keyboard();
    release(form.offLineBox(), Qt::Key_M);
    EXPECT_TRUE(station.window().simpleMode());
    station.keyboard().enable_keyboard();
    // Once the keyboard is enabled again, the same key toggles simple mode back off.
    release(form.offLineBox(), Qt::Key_M);
    EXPECT_FALSE(station.window().simpleMode());
}

TEST_F(MacroWindowsTest, TheFrameShowsTheQueueAndItsSwitch)
{
    MacroFrame* frame = macros.frame();
    EXPECT_EQ(form.macroFrame()->title(), "Running Macro Commands");
    dir.write("a.mac", "*Work Online*On*\r\n");
    station.macroRunner().load_macro_to_run(dir.file("a.mac"));
    EXPECT_EQ(frame->Macro_run()->model()->rowCount(), 2);

    // Unchecking the box turns the runner's enable flag off, so the following tick leaves the
    // queued Work Online command unrun.
    frame->enableMacrosBox()->click();
    EXPECT_FALSE(station.macroRunner().enable_macro());
    station.Macro_run_timer_Timer();
    EXPECT_FALSE(station.settings().values().off_line_check_box);
    // The macro command turns the runner back on and the box follows that state, so the next tick
    // runs the queued line.
    station.macros().Run_Macro_command("*Enable Macro*On*");
    EXPECT_TRUE(frame->enableMacrosBox()->isChecked());
    station.Macro_run_timer_Timer();
    EXPECT_TRUE(station.settings().values().off_line_check_box);

    frame->clearMacrosButton()->click();
    EXPECT_EQ(frame->Macro_run()->model()->rowCount(), 0);
    frame->createMacroButton()->click();
    EXPECT_TRUE(macros.editorWindow()->isVisible());
}

TEST_F(MacroWindowsTest, TheEditorBuildsAddsAndBindsCommands)
{
    MacrosForm* editorWindow = macros.editorWindow();
    editorWindow->showEditor();
    QComboBox* chooser = editorWindow->Macro_Main_item();
    chooser->setCurrentIndex(chooser->findText("Auto Start"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is raised by hand to rebuild the sub items.
    emit chooser->activated(chooser->currentIndex());
    editorWindow->Sub_item(1)->setCurrentIndex(1);
    EXPECT_EQ(editorWindow->Macro_Command_text()->text(), "*Auto Start*On*Player 2*");
    // Auto Start takes only a switch and a player, so the third sub item is hidden.
    EXPECT_FALSE(editorWindow->Sub_item(2)->isVisible());

    editorWindow->button("Add Script Command")->click();
    EXPECT_EQ(macros.editor().macroLines(), QStringList{"*Auto Start*On*Player 2*"});

    editorWindow->button("Add Key Command")->click();
    auto* capture = editorWindow->findChild<GetKey*>();
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->Script_command()->text(), "*Auto Start*On*Player 2*");
    // The capture stores the key in the list's own bracket form, ahead of the command copied from
    // the editor.
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_F2, Qt::ControlModifier);
    QApplication::sendEvent(capture, &key);
    EXPECT_EQ(station.settings().values().Keyboard_command_list.last(), "<q><CTRL>*Auto Start*On*Player 2*");
    // The editor's key list is a view of the settings list and grows along with it.
    EXPECT_EQ(editorWindow->Macro_list(1)->model()->rowCount(),
              station.settings().values().Keyboard_command_list.size());

    // The same key in the main window now switches Player 2's auto start on.
    release(form.offLineBox(), Qt::Key_F2, Qt::ControlModifier);
    // Players are counted from zero, so Player 2 is state(1).
    EXPECT_TRUE(station.players().state(1).AutoStart);
}

TEST_F(MacroWindowsTest, TheCommandRunsAScriptFileAndTheHiddenScriptWindowShowsErrors)
{
    ScriptWindow* window = macros.scriptWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Zarvo VB Script");

    // Start-up loaded the object model, so a file run by the command reaches the controls.
    dir.write("online.js", "Player_off_line_check_box.Value = 1;\r\n");
    // The command's argument is a file path, and that file holds JavaScript even though the
    // keyword says VBScript.
    station.macros().Run_Macro_command("*Run VBScript*Filename*" + dir.file("online.js") + "*");
    EXPECT_TRUE(station.settings().values().off_line_check_box);

    window->codeBox()->setPlainText("var broken = (;");
    window->exeButton()->click();
    // The error text starts with the failing code, then a newline and "Error: ".
    EXPECT_TRUE(window->errorBox()->toPlainText().startsWith("var broken = (;\nError: "))
        << window->errorBox()->toPlainText().toStdString();
    ASSERT_FALSE(station.errors().entries().isEmpty());
    EXPECT_TRUE(station.errors().entries().last().contains("Error: "));
    // The window stays hidden: an unattended station is not held by a box.
    EXPECT_FALSE(window->isVisible());
}
