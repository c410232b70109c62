/*
 * Exercises the script host's named objects against a started station. It covers reading and
 * writing main-window lists, boxes, frames and tabs, the errors raised for bad values, the macro
 * editor's controls, and which objects have a behaviour before their window exists. The fixture
 * writes a two-song catalogue, a player.ini and a schedule log, starts the station and fires the
 * log timer once so the log is loaded. Scripts go through run(), which adds the code to the host
 * and then reads back the global result, so each snippet reports by assigning to result.
 */
#include "../players/tone_files.h"
#include "../programs/station_start_up.h"

#include "common/windows1252.h"
#include "player/automation/auto_program.h"
#include "player/automation/schedule_log.h"
#include "player/core/date_pickers.h"
#include "player/core/station.h"
#include "player/macros/macro_editor.h"
#include "player/macros/macro_editor_script_controls.h"
#include "player/macros/script_host.h"
#include "player/macros/script_object_names.h"
#include "player/models/main_window_state.h"
#include "player/players/players.h"

#include <QJSEngine>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A started station with two catalogued songs and today's "Other" schedule log.
class StationScriptObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The schedule log lines below refer to these two songs by their catalogue numbers, 20 and
        // 21.
        dir.writeCatalogue(0, catalogueText({{"Rock\\", "a.wav", "00:00:20", {"CATALOG NO=20"}},
                                             {"Rock\\", "b.wav", "00:00:30", {"CATALOG NO=21"}}}));
        dir.write("cat0/Rock/a.wav", toneWav(440, 20));
        dir.write("cat0/Rock/b.wav", toneWav(440, 30));
        // The log is read, not programmed: the test programs the players itself.
        dir.write("player.ini", ("SONG_SEARCH_DIRECTORY=" + dir.directory(0) + "\r\nLOG_TO_PLAYER=0\r\n").toUtf8());
        // Builds one fixed-column log line. It holds the time padded to 8, a space, the reference,
        // a space, the title padded to 29, two spaces, the length and CRLF. toLatin1 gives the
        // single-byte form written to the file.
        const auto line = [](const QString& time, const QString& ref, const QString& title, const QString& length) {
            return (time.leftJustified(8) + ' ' + ref + ' ' + title.leftJustified(29) + "  " + length + "\r\n").toLatin1();
        };
        // The second line leaves the time blank.
        dir.write("l010624.sch", line("10:00:00", "00020", "First song", "0020") + line("", "00021", "Second song", "0030"));
        station = std::make_unique<Station>(dir.path(), clock);
        ASSERT_TRUE(startUp(*station));
        // One log-timer tick reads the schedule log into the station before any test body runs.
        station->Log_timer_Timer();
    }

    ScriptHost& host() { return station->scriptHost(); }
    // A refused snippet fails the current test, reporting the code and the host's last error. The
    // evaluate line yields undefined when result has never been assigned.
    QJSValue run(const QString& code)
    {
        EXPECT_TRUE(host().addCode(code)) << code.toStdString() << "\n" << host().lastError().toStdString();
        return host().engine().evaluate(QStringLiteral("typeof result === 'undefined' ? undefined : result"));
    }

    CatalogueStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    std::unique_ptr<Station> station;
};

} // namespace

TEST_F(StationScriptObjectsTest, ListsAndBoxesOfTheMainWindowReadAndWriteWhatTheyShow)
{
    Players& players = station->players();
    // Two tracks are programmed into player 0 with links '2' and '3'. slotAt gives the slot each
    // one occupies, which is what List returns.
    players.setLink_song(QStringLiteral("2"));
    players.Program_Track(0, -1);
    players.setLink_song(QStringLiteral("3"));
    players.Program_Track(0, -1);
    const int first = players.slotAt(0, 0);

    // Each read runs one snippet and compares its result as text. Log entries come back
    // tab-separated, with leading zeros dropped from reference and length (00021 becomes 21, 0030
    // becomes 30). The date box reads in dd/MM/yy form. Setting one option of a group clears the
    // others, and turning on the CSV log turns Settings_Other off.
    const struct {
        QString code;
        QString expected;
    } reads[] = {
        {"result = Player_Player_list[0].ListCount + ':' + Player_Player_list[0].List(0);",
         "2:" + QString::number(first)},
        {"result = Player_Player_list[1].ListCount;", "0"},
        {"result = Player_Player[0].List(1);", players.tracks()[players.slotAt(0, 1)].description},
        {"result = Player_log_info.ListCount + '|' + Player_log_info.List(1);",
         "2|10:00:00\t21\tSecond song\t\t30"},
        {"result = Player_log_date.Text;", "01/06/24"},
        // "Scroll" keeps the log at today: it goes off before another day is chosen.
        {"Player_Auto_scroll.Value = 0; Player_log_date.Text = '05/03/24'; result = Player_log_date.Value;",
         "05/03/24"},
        {"Player_Positive_dev_add.Text = '120'; result = Player_Positive_dev_add.Text;", "120"},
        {"Player_Auto_program_option_player[0].Value = 1; result = Player_Auto_program_option_player[1].Value;", "0"},
        {"Player_Log_program_start_time.Text = '10:15:00'; result = Player_Log_program_start_time.Text;", "10:15:00"},
        {"Settings_csv_log.Value = 1; result = Settings_Other.Value + '' + Settings_csv_log.Value;", "01"},
        {"Settings_devicesbox[3].Text = 'Card B'; result = Settings_devicesbox[3].Text;", "Card B"},
        {"result = Get_var.Last_track_selected;", "0"},
    };
    for (const auto& r : reads)
        EXPECT_EQ(run(r.code).toString(), r.expected) << r.code.toStdString();

    // What the scripts wrote is what the station now holds.
    EXPECT_EQ(station->datePickers().logDate(), QDate(2024, 3, 5));
    EXPECT_EQ(station->autoProgram().panel().Positive_dev_add(), "120");
    EXPECT_EQ(station->autoProgram().panel().Auto_program_option_player(), 0);
    EXPECT_EQ(station->scheduleLog().panel().Log_program_start_time(), QTime(10, 15));
    EXPECT_EQ(station->settings().values().Log_type, LogType::Csv);
    EXPECT_EQ(station->settings().values().devicesbox[3], "Card B");

    // Selecting the second track of player 0 makes Last_track_selected report that track's slot.
    players.Select_track_in_player(0, 1, QStringLiteral("TRUE"));
    EXPECT_EQ(run("result = Get_var.Last_track_selected;").toInt(), players.slotAt(0, 1));
}

TEST_F(StationScriptObjectsTest, WrongValuesAndPagesThatDoNotExistAreScriptErrors)
{
    // addCode must refuse each snippet and leave an error containing the listed fragment. The
    // cases are an unparsable date or time, a page this station does not have, a tab number out of
    // range, and a method the list does not offer.
    const struct {
        QString code;
        QString error;
    } cases[] = {
        {"Player_log_date.Text = 'yesterday';", "\"yesterday\" is not a date"},
        {"Player_Log_program_end_time.Text = '25:00';", "is not a time"},
        {"Player_Video_frame.Visible = true;", "there is no video page"},
        {"Player_Auto_time_tab.Value = 42;", "no tab 42"},
        {"Player_log_info.AddItem('x');", "doesn't support"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(host().addCode(c.code)) << c.code.toStdString();
        EXPECT_TRUE(host().lastError().contains(c.error)) << host().lastError().toStdString();
    }
    // A VBScript file is not run, and its refusal points to the JavaScript forms.
    dir.write("news.vbs", "Player_Play_button(0).Value = True\r\n");
    // run_file is called from script. The .vbs file is refused rather than run, and the error
    // gives the JavaScript spelling of its line.
    host().addCode("Get_var.run_file('" + dir.file("news.vbs") + "');");
    EXPECT_TRUE(host().lastError().contains("VBScript files are not run")) << host().lastError().toStdString();
    EXPECT_TRUE(host().lastError().contains("\".Value = True\" as \".Value = true;\""))
        << host().lastError().toStdString();
    // Player 0's activity stays 0, so the file's play line had no effect.
    EXPECT_EQ(station->players().state(0).activity, 0);
}

TEST_F(StationScriptObjectsTest, FramesAndTabsShowWhatTheScriptAsksFor)
{
    // Each step sets one object from script and checks the window state it maps to. Showing the
    // carts frame hides the time frame, and tab value 2 selects the second player's lower frame.
    // The files frame and the tab strip both choose the log-file page, and disabling the log-timer
    // object stops the station's timer.
    MainWindowState& window = station->window();
    run("Player_Carts_frame.Visible = true;");
    EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Carts);
    EXPECT_TRUE(run("result = Player_Carts_frame.Visible && !Player_Time_frame.Visible;").toBool());
    run("Player_Auto_time_tab.Value = 2;");
    EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Player2);
    run("Player_File_name_Tab_frame.Visible = true;");
    EXPECT_EQ(window.selectedLogFileTab(), LogFileTab::Files);
    run("Player_Tab_strip_log_file.Value = 0;");
    EXPECT_EQ(window.selectedLogFileTab(), LogFileTab::Log);
    run("Player_player_options_check[1].Value = 1;");
    EXPECT_TRUE(window.playerOptionsVisible(1));
    run("Player_Log_timer.Enabled = false;");
    EXPECT_FALSE(station->Log_timer().isActive());
}

TEST_F(StationScriptObjectsTest, TheMacroEditorBuildsCommandsForAScript)
{
    // The fourth provider's one name, Speakers, is what the editor lists below for the mixer
    // command's device field.
    MacroEditor editor(station->settings(), {[] { return QDate(2024, 6, 1); }, [] { return QStringList{"Rock"}; },
                                             [] { return QStringList(); }, [] { return QStringList{"Speakers"}; }});
    QStringList pressed;
    // press builds a callback that records its name, so the order of button presses can be
    // checked.
    const auto press = [&pressed](const char* what) { return [&pressed, what] { pressed.append(what); }; };
    host().addWindowControls(MacroEditorScriptControls(
        editor, {press("browse"), press("load"), press("save"), press("keys"), press("exit"), press("cancel"),
                 [] { return false; }}));

    // Choosing the main command refills the sub-item lists; the second snippet reads them again.
    run("Macros_Macro_Main_item.Text = 'Mixer Set Volume';"
        "result = Macros_Sub_item[1].ListCount + ':' + Macros_Sub_item[1].List(0);");
    EXPECT_EQ(run("result = Macros_Sub_item[1].ListCount + ':' + Macros_Sub_item[1].List(0);").toString(),
              "1:Speakers");
    run("Macros_Sub_item[0].Text = '40 Percent'; Macros_Script_add.click();"
        "Macros_Macro_Main_item.Text = 'Run Macro'; Macros_Sub_item[1].Text = 'Filename';"
        "Macros_Sub_item[2].Text = 'news.mac'; Macros_Script_add.click();");
    EXPECT_EQ(editor.macroLines(),
              (QStringList{"*Mixer Set Volume*40 Percent*Speakers*Line 1*", "*Run Macro*Filename*news.mac*"}));
    // Moving the selected line up carries the selection with it, so ListIndex follows to 0.
    run("Macros_Macro_list[0].ListIndex = 1; Macros_Move_up.click();");
    EXPECT_EQ(editor.macroLines().first(), "*Run Macro*Filename*news.mac*");
    EXPECT_EQ(run("result = Macros_Macro_list[0].ListIndex;").toInt(), 0);
    // Delete removes the selected line, which is the Run Macro line now at the top. AddItem on
    // list 1 adds to the keyboard lines, not the macro lines. The three clicks reach the second,
    // fifth and sixth callbacks, recorded as load, exit and cancel.
    run("Macros_Script_delete.click(); Macros_Macro_list[1].AddItem('F5*Play*Player 1*');"
        "Macros_Load_macro.click(); Macros_Cancel.click(); Get_key_Cancel_button.click();");
    EXPECT_EQ(editor.macroLines(), QStringList{"*Mixer Set Volume*40 Percent*Speakers*Line 1*"});
    EXPECT_TRUE(editor.keyboardLines().contains("F5*Play*Player 1*"));
    EXPECT_EQ(pressed, (QStringList{"load", "exit", "cancel"}));
    // A main item that is not an editor command is refused.
    EXPECT_FALSE(host().addCode("Macros_Macro_Main_item.Text = 'Dance';"));
    EXPECT_TRUE(host().lastError().contains("is not a command of the editor")) << host().lastError().toStdString();
}

// Only the controls kept by the windows themselves (the search window, the catalogue
// browser, the "Files" page, the buttons that bring up a window) wait for their
// window; every other object acts on the station from the start.
TEST_F(StationScriptObjectsTest, EveryObjectOutsideTheWindowsHasABehaviourFromTheStart)
{
    // Names kept by windows must have no behaviour yet: these names, including two single elements
    // of an array, plus every name starting with Find_song_, Macros_ or Get_key_. Every other
    // object must have one.
    const QStringList keptByWindows = {
        "Player_song_scroll", "Player_Song_catalog_list", "Player_Catalog_catagory_combo",
        "Player_category_display_box", "Player_catalog_reload_progress", "Player_File_Dir", "Player_File",
        "Player_File_Drive", "Player_Macros_button", "Settings_Mixer_control",
        "Player_Load_program_list[2]", "Player_Load_program_list[3]"};
    for (const ScriptObjectName& entry : scriptObjectNames()) {
        const QString name = QString::fromLatin1(entry.name);
        // A plain object has arraySize 0 and is visited once, with index -1. An array of n is
        // visited at indexes 0 to n-1, and a negative size visits nothing.
        for (int index = entry.arraySize ? 0 : -1; index < std::max(entry.arraySize, 0); ++index) {
            // An element counts as windowed either by its bare name or by its name with the index
            // in brackets.
            const bool windowed = keptByWindows.contains(name) || keptByWindows.contains(QStringLiteral("%1[%2]").arg(name).arg(index))
                                  || name.startsWith("Find_song_") || name.startsWith("Macros_")
                                  || name.startsWith("Get_key_");
            ScriptControl* object = host().controlObject(name, index);
            // Every listed name must resolve to a control, windowed or not.
            ASSERT_NE(object, nullptr) << entry.name;
            EXPECT_EQ(object->behaviour().empty(), windowed) << entry.name << "[" << index << "]";
        }
    }
}
