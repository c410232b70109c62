/*
 * Tests cover ScriptHost, which runs JavaScript macro scripts in a QJSEngine against the player's
 * scriptable controls. The fixture is built on PlayersFixture, programs song A into Player 1, and
 * gives ScriptObjectSources a callback that collects macro commands plus a port value of 0x5A.
 * ScriptHost receives the error log and error list, a timeout read from timeoutSeconds, Get_var
 * lookups in the values hash, and scriptControlBehaviour as the factory for each control. The
 * constructor calls Init_commands_to_Script_control so every name is registered before a test runs
 * code. Tests then run code through addCode, which returns whether it succeeded, or through
 * run_file, and read the results from the engine's global object.
 */
#include "player/macros/script_host.h"

#include "../players/players_fixture.h"
#include "common/routine_error.h"
#include "common/windows1252.h"
#include "player/core/script_object_model.h"
#include "player/macros/script_object_names.h"

#include <QJSEngine>
#include <QJSValue>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class ScriptHostTest : public PlayersFixture
{
protected:
    ScriptHostTest()
    {
        program(0, addSong(QStringLiteral("A"), 300));
        host.Init_commands_to_Script_control();
    }
    QJSValue global(const QString& name) { return host.engine().globalObject().property(name); }
    QString errorLogText() const { return decodeWindows1252(station.read(QStringLiteral("Errors Encountered.txt"))); }

    // The timeout is read through a lambda at run time, so a test can lower it before running a
    // script.
    double timeoutSeconds = 10;
    // Get_var looks these values up at each read, so a test can change one after registration and
    // the script sees the new value.
    QHash<QString, QVariant> values{{"lptport1", 0}, {"No_of_entries", 42}};
    QStringList commands;
    ScriptObjectSources sources{&players, &settings, &errors, nullptr, nullptr,
                                [this](const QString& command) {
                                    commands.append(command);
                                    return QString();
                                },
                                [] { return 0x5A; }, {}};
    ScriptHost host{{errorLog, &errors, [this] { return timeoutSeconds; },
                     [this](const QString& name) { return values.value(name); },
                     [this](const QString& name, int index) { return scriptControlBehaviour(sources, name, index); }}};
};

} // namespace

TEST_F(ScriptHostTest, AThreeLineScriptDefinesAndCallsAFunction)
{
    station.write("three.js", "function twice(n) {\r\n  return n * 2; }\r\nvar answer = twice(21);\r\n");
    // The file uses CRLF line endings, and the function and variable it defines remain globals
    // afterwards.
    host.run_file(station.file("three.js"));
    EXPECT_EQ(global("answer").toInt(), 42);
    // What a script defined stays for the next one.
    EXPECT_TRUE(host.addCode("var again = twice(4);"));
    EXPECT_EQ(global("again").toInt(), 8);
    EXPECT_EQ(host.lastError(), "");
}

TEST_F(ScriptHostTest, PlayButtonPressesPlayLikeTheButton)
{
    players.Stop_button_Click(0);
    ASSERT_EQ(at(0, 0).status, "Stopped");
    EXPECT_TRUE(host.addCode("Player_Play_button[0].click();"));
    EXPECT_EQ(at(0, 0).status, "Playing");
    // A command button clicks when its Value is set true.
    EXPECT_TRUE(host.addCode("Player_Stop_button[0].Value = true;"));
    EXPECT_EQ(at(0, 0).status, "Stopped");
    // Player 2 is element 1 and has nothing to play.
    EXPECT_TRUE(host.addCode("Player_Play_button[1].click();"));
    EXPECT_EQ(at(0, 0).status, "Stopped");
}

TEST_F(ScriptHostTest, ControlsReachTheirOperations)
{
    // Text properties work both ways: writing one sets the player's link song and reading it
    // returns the same value.
    EXPECT_TRUE(host.addCode("Player_Link_song.Text = '7'; var link = Player_Link_song.Text;"));
    EXPECT_EQ(players.Link_song(), "7");
    EXPECT_EQ(global("link").toString(), "7");
    EXPECT_TRUE(host.addCode("Settings_Remotes_on_off.Value = 1; Settings_Song_fade_time.Text = '8';"));
    EXPECT_TRUE(settings.values().Remotes_on_off);
    EXPECT_EQ(settings.values().Song_fade_time, "8");
    EXPECT_TRUE(host.addCode("var port = Settings_lpt1_port.Text;"));
    EXPECT_EQ(global("port").toString(), "90");
    EXPECT_TRUE(host.addCode("Player_Errors_list.AddItem('from a script'); var n = Player_Errors_list.ListCount;"
                             "var first = Player_Errors_list.List(0);"));
    EXPECT_EQ(global("n").toInt(), 1);
    EXPECT_EQ(global("first").toString(), "from a script");
    // These controls do not act directly. Each sends a macro command through the sources callback,
    // and the commands arrive in the order the script ran them.
    EXPECT_TRUE(host.addCode("Player_Save_program_list[2].click(); Player_Load_program_list[4].click();"
                             "Player_AutoStart[1].Value = true; Player_Simple_mode.Value = 0;"
                             "Player_Auto_pilot_checkbox.Value = 1;"));
    EXPECT_EQ(commands, (QStringList{"*Save Program*Carts*Dialog*", "*Load Program*Carts*Dialog*",
                                     "*Auto Start*On*Player 2*", "*Simple mode*Off*", "*Auto Pilot*On*"}));
    // The box reads the setting that keeps the switch.
    settings.edit([](PlayerSettingsValues& v) { v.autoPilot = true; });
    EXPECT_TRUE(host.addCode("var pilot = Player_Auto_pilot_checkbox.Value;"));
    EXPECT_EQ(global("pilot").toInt(), 1);
}

TEST_F(ScriptHostTest, ASyntaxErrorIsShownAndTheNextScriptStillRuns)
{
    QSignalSpy shown(&host, &ScriptHost::scriptError);
    // A syntax error fails the whole call, so "var fine = 1" never runs either.
    EXPECT_FALSE(host.addCode("var fine = 1;\r\nvar broken = (;\r\n"));
    ASSERT_EQ(shown.count(), 1);
    const QString text = shown.at(0).at(0).toString();
    // The message is the failing line with its CRLF, then "Error: ", then the engine's text. The
    // log keeps it on one line, joined by spaces.
    EXPECT_TRUE(text.startsWith("var broken = (;\r\nError: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("SyntaxError")) << text.toStdString();
    EXPECT_EQ(errors.entries(), QStringList{text});
    EXPECT_TRUE(errorLogText().contains("Sub Script_control_Error() var broken = (; Error: SyntaxError"))
        << errorLogText().toStdString();

    // A failure while running names its own line; asking a control for what it does
    // not offer is such a failure.
    EXPECT_FALSE(host.addCode("var a = 1;\nPlayer_Video_frame.click();\n"));
    // The script used a bare newline, but the reported line still ends in CRLF.
    EXPECT_TRUE(host.lastError().startsWith("Player_Video_frame.click();\r\nError: ")) << host.lastError().toStdString();
    EXPECT_TRUE(host.lastError().contains("doesn't support")) << host.lastError().toStdString();

    // A failed script leaves the engine usable for the next call.
    EXPECT_TRUE(host.addCode("var after = 3;"));
    EXPECT_EQ(global("after").toInt(), 3);
}

TEST_F(ScriptHostTest, GetVarReadsProgramValuesAndRunsFiles)
{
    EXPECT_TRUE(host.addCode("var lpt = Get_var.lptport1; var entries = Get_var.No_of_entries;"));
    EXPECT_EQ(global("lpt").toInt(), 0);
    EXPECT_EQ(global("entries").toInt(), 42);
    values["lptport1"] = 0x378;
    EXPECT_TRUE(host.addCode("lpt = Get_var.lptport1;"));
    EXPECT_EQ(global("lpt").toInt(), 0x378);
    // Read-only: a script cannot change a program value.
    host.addCode("Get_var.lptport1 = 5;");
    EXPECT_EQ(host.engine().evaluate("Get_var.lptport1").toInt(), 0x378);

    station.write("inner.js", "var inner = 'ran';\r\n");
    EXPECT_TRUE(host.addCode("Get_var.run_file('" + station.file("inner.js") + "');"));
    EXPECT_EQ(global("inner").toString(), "ran");
    // A missing file run from inside a script is reported as a script error. run_file called
    // directly throws RoutineError instead.
    EXPECT_FALSE(host.addCode("Get_var.run_file('" + station.file("missing.js") + "');"));
    EXPECT_TRUE(host.lastError().contains("File not found")) << host.lastError().toStdString();
    EXPECT_THROW(host.run_file(station.file("missing.js")), RoutineError);
}

TEST_F(ScriptHostTest, EveryNameIsRegisteredArraysAsArrays)
{
    const std::vector<ScriptObjectName>& names = scriptObjectNames();
    int player = 0, settingsCount = 0;
    for (const ScriptObjectName& entry : names) {
        const QString name = QString::fromLatin1(entry.name);
        player += name.startsWith("Player_");
        settingsCount += name.startsWith("Settings_");
        const QJSValue object = global(name);
        ASSERT_FALSE(object.isUndefined()) << entry.name;
        // A control with arraySize above zero is a JavaScript array of that many objects, and each
        // object carries its name and its own Index.
        if (entry.arraySize > 0) {
            EXPECT_TRUE(object.isArray()) << entry.name;
            EXPECT_EQ(object.property("length").toInt(), entry.arraySize) << entry.name;
            EXPECT_EQ(object.property(0).property("Name").toString(), name);
            EXPECT_EQ(object.property(quint32(entry.arraySize - 1)).property("Index").toInt(), entry.arraySize - 1);
        } else {
            EXPECT_TRUE(object.isQObject()) << entry.name;
            EXPECT_EQ(object.property("Name").toString(), name);
        }
    }
    // These counts tie the name table to its size: 220 names, with 116 Player_ and 57 Settings_.
    EXPECT_EQ(names.size(), 220u);
    EXPECT_EQ(player, 116);
    EXPECT_EQ(settingsCount, 57);
    EXPECT_EQ(QString::fromLatin1(names.front().name), "Player_Add_Fill_to_auto_program");
    EXPECT_EQ(QString::fromLatin1(names.back().name), "Get_key_Cancel_button");
    for (const QString& value : scriptProgramValueNames())
        EXPECT_TRUE(host.engine().evaluate("'" + value + "' in Get_var").toBool()) << value.toStdString();

    // A reset forgets what scripts defined and registers everything again.
    host.addCode("var defined = 1;");
    // Reinitialising drops globals that scripts defined and registers all the controls again.
    host.Init_commands_to_Script_control();
    EXPECT_TRUE(global("defined").isUndefined());
    EXPECT_TRUE(global("Player_Play_button").isArray());
}

TEST_F(ScriptHostTest, AScriptThatLoopsIsInterruptedAndTheEngineGoesOn)
{
    timeoutSeconds = 0.3;
    // The endless loop is cut off after 0.3 seconds, and the error reports that time.
    EXPECT_FALSE(host.addCode("var spins = 0;\nwhile (true) { spins++; }\n"));
    EXPECT_TRUE(host.lastError().contains("Error: Script interrupted after 0.3 seconds")) << host.lastError().toStdString();
    EXPECT_TRUE(errorLogText().contains("Script interrupted")) << errorLogText().toStdString();
    // Globals set before the interruption remain, so spins is above zero.
    EXPECT_TRUE(host.addCode("var next = spins > 0;"));
    EXPECT_TRUE(global("next").toBool());
}

TEST_F(ScriptHostTest, AVBScriptFileIsRefusedWithItsJavaScriptForms)
{
    station.write("old.vbs", "Call Player_Play_button(0).Value = True\r\n");
    players.Stop_button_Click(0);
    QSignalSpy shown(&host, &ScriptHost::scriptError);
    // The .vbs file is refused without being parsed: no SyntaxError appears, and the Play line
    // never runs, so Player 1 stays stopped.
    host.run_file(station.file("old.vbs"));
    ASSERT_EQ(shown.count(), 1);
    const QString text = shown.at(0).at(0).toString();
    EXPECT_TRUE(text.contains("VBScript files are not run: scripts are JavaScript")) << text.toStdString();
    // The message gives the JavaScript forms to use instead, and a manual page to consult.
    for (const char* form : {"\".Value = True\" as \".Value = true;\"", "\"Call Name(x)\" as \"Name(x);\"",
                             "man ZarvoPlayer"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(form))) << form;
    EXPECT_FALSE(text.contains("SyntaxError")) << text.toStdString();
    EXPECT_EQ(at(0, 0).status, "Stopped");
    EXPECT_TRUE(errorLogText().contains("VBScript files are not run")) << errorLogText().toStdString();
}
