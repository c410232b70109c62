/*
 * Exercises MacroEditor, which keeps a current command and the state of its choice controls and
 * assembles them into Macro_Command_text. The same class also edits the macro line list, with save
 * and load, and the keyboard command list held in PlayerSettings. Its choices come from four
 * callbacks given at construction: today's date, the category names, another name list and the
 * mixer device names. Construction throws std::invalid_argument when the date, category or device
 * source is missing.
 */
#include "temp_station.h"

#include "common/text_file.h"
#include "player/models/player_settings.h"
#include "player/macros/macro_editor.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class MacroEditorTest : public ::testing::Test
{
protected:
    TempStation station;
    PlayerSettings settings;
    // The fixed day 5 Mar 2007 is the date that appears in the default date fields below, and the
    // two device names are what the mixer commands offer.
    MacroEditor editor{settings,
                       {[] { return QDate(2007, 3, 5); }, [] { return QStringList{"Rock", "Pop"}; },
                        [] { return QStringList{"Morning"}; }, [] { return QStringList{"Speakers", "USB Desk"}; }}};
};

} // namespace

TEST_F(MacroEditorTest, ChoicesBuildTheCommandText)
{
    // A new editor starts on Play for Player 1.
    EXPECT_EQ(editor.Macro_Command_text(), "*Play*Player 1*");
    const struct {
        QString command;
        std::function<void()> choose;
        QString text;
    } cases[] = {
        {"Wait for Time", [&] { editor.setSub_item(1, "Weekday"); }, "*Wait for Time*Equals*Weekday*Monday*"},
        {"Wait for Time",
         [&] {
             editor.setSub_item(1, "Weekday hh:mm:ss");
             editor.setSub_item(3, "Friday");
             editor.setTime_select(1, QTime(8, 0));
         },
         "*Wait for Time*Equals*Weekday hh:mm:ss*Friday*08:00:00*"},
        {"Wait for Time", [&] { editor.setTime_select(1, QTime(14, 30)); },
         "*Wait for Time*Equals*dd/mm/yy hh:mm:ss*5 Mar 07*14:30:00*"},
        {"Wait for Time", [&] { editor.setSub_item(1, "mm:ss"); }, "*Wait for Time*Equals*mm:ss*14:30:00*"},
        {"Run Macro",
         [&] {
             editor.setSub_item(1, "Filename");
             editor.browsedFile("/st/news.mac");
         },
         "*Run Macro*Filename*/st/news.mac*"},
        {"Run Macro",
         [&] {
             editor.setSub_item(1, "Filename");
             editor.browsedFile("/st/news.mac");
             // Switching Run Macro back to Dialog drops the browsed file name from the text.
             editor.setSub_item(1, "Dialog");
         },
         "*Run Macro*Dialog*"},
        {"Wait for Pulse", [&] { editor.setLpt_bit(2, "(1)"); },
         "*Wait for Pulse*LPT 1*Equals*(X)(X)(1)(X)(X)(X)(X)(X)(X)(X)(X)(X)*"},
        {"Set Port", [&] { editor.setLpt_inf(0, "LPT 2"); }, "*Set Port*LPT 2*(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)*"},
        {"Auto Start Time",
         [&] {
             // Auto Start Time already defaults to Player 1, so only the sub-item and the time
             // need choosing.
             editor.setSub_item(0, "Set Time");
             editor.setTime_select(0, QTime(6, 0));
         },
         "*Auto Start Time*Set Time*Player 1*06:00:00*"},
        {"Log Date", [&] { editor.setSub_item(0, "Set Date"); }, "*Log Date*Set Date*5 Mar 07*"},
        {"Category Set", [] {}, "*Category Set*Rock*"},
        {"Modem Dial", [&] { editor.setSub_item(2, "0123"); }, "*Modem Dial*Com3*19200*0123*"},
        {"Wait for COM Data", [&] { editor.setSub_item(2, "GO"); }, "*Wait for COM Data*Com1*Equals*GO*"},
        {"Mixer Set Volume", [] {}, "*Mixer Set Volume*0 Percent*Speakers*Line 1*"},
        {"Mixer Set Mute", [&] { editor.setSub_item(1, "USB Desk"); }, "*Mixer Set Mute*On*USB Desk*Line 1*"},
        {"Find Song", [] {}, "*Find Song*"},
        {"Erase Macro", [&] { editor.setSub_item(0, "news"); }, "*Erase Macro*news*"},
        {"Auto Pilot", [] {}, "*Auto Pilot*On*"},
        {"Auto Pilot", [&] { editor.setSub_item(0, "Toggle"); }, "*Auto Pilot*Toggle*"},
    };
    // Clicking a command resets its sub-items: Weekday and Friday from one Wait for Time case do
    // not reach the next. The chosen time does carry over, because the mm:ss case still shows the
    // 14:30:00 set in the case before it. setLpt_bit(2, ...) sets the third of twelve bit symbols,
    // and the rest stay (X).
    for (const auto& c : cases) {
        editor.Macro_Main_item_Click(c.command);
        c.choose();
        EXPECT_EQ(editor.Macro_Command_text(), c.text) << c.command.toStdString();
    }
    // The command list has 83 names, beginning with Auto Program - Dev and ending with Work
    // Online.
    EXPECT_EQ(MacroEditor::commandNames().size(), 83);
    EXPECT_TRUE(MacroEditor::commandNames().contains("Auto Pilot"));
    EXPECT_EQ(MacroEditor::commandNames().first(), "Auto Program - Dev");
    EXPECT_EQ(MacroEditor::commandNames().last(), "Work Online");
}

TEST_F(MacroEditorTest, ChoosingACommandHidesTheControlsOfTheLastOne)
{
    // Choosing Stop after Wait for Pulse hides the bit controls, the LPT choice and sub-item 1,
    // and its text names Player 1 by default.
    editor.Macro_Main_item_Click("Wait for Pulse");
    EXPECT_TRUE(editor.bitsVisible());
    editor.Macro_Main_item_Click("Stop");
    EXPECT_FALSE(editor.bitsVisible());
    EXPECT_FALSE(editor.Lpt_inf(0).visible);
    EXPECT_FALSE(editor.Sub_item(1).visible);
    EXPECT_EQ(editor.Macro_Command_text(), "*Stop*Player 1*");
}

TEST_F(MacroEditorTest, ListsMoveDeleteSaveAndLoad)
{
    for (const char* line : {"*A*", "*B*", "*C*", "*D*", "*E*"})
        editor.addScriptCommand(line);
    EXPECT_EQ(editor.moveMacroLinesUp({1, 2}), (QList<int>{0, 1}));
    EXPECT_EQ(editor.macroLines(), (QStringList{"*B*", "*C*", "*A*", "*D*", "*E*"}));
    EXPECT_EQ(editor.moveMacroLinesUp({0, 1}), (QList<int>{0, 1}));  // already at the top
    EXPECT_EQ(editor.moveMacroLinesDown({1, 4}), (QList<int>{2, 4}));
    EXPECT_EQ(editor.macroLines(), (QStringList{"*B*", "*A*", "*C*", "*D*", "*E*"}));
    // Deletes by index from B, A, C, D, E, removing B and D.
    editor.deleteMacroLines({0, 3});
    EXPECT_EQ(editor.macroLines(), (QStringList{"*A*", "*C*", "*E*"}));

    const QString file = station.file("m.mac");
    ASSERT_TRUE(editor.saveMacro(file));
    // Each line, the last one included, is followed by CRLF.
    EXPECT_EQ(station.read("m.mac"), "*A*\r\n*C*\r\n*E*\r\n");
    editor.clearMacroLines();
    ASSERT_TRUE(editor.loadMacro(file));
    // Loading appends to the lines already there, so two loads give the list twice. A file that
    // does not exist returns false and adds nothing.
    ASSERT_TRUE(editor.loadMacro(file));
    EXPECT_EQ(editor.macroLines(), (QStringList{"*A*", "*C*", "*E*", "*A*", "*C*", "*E*"}));
    EXPECT_FALSE(editor.loadMacro(station.file("missing.mac")));

    // Key lines go straight into Keyboard_command_list as the key token followed by the command,
    // and moving or clearing them changes that setting at once.
    editor.addKeyCommand("<P><SHIFT>", "*Pause*Player 2*");
    editor.addKeyCommand("< >", "*Play*Player 1*");
    EXPECT_EQ(editor.moveKeyLinesUp({1}), QList<int>{0});
    EXPECT_EQ(settings.values().Keyboard_command_list,
              (QStringList{"< >*Play*Player 1*", "<P><SHIFT>*Pause*Player 2*"}));
    editor.clearKeyLines();
    EXPECT_TRUE(settings.values().Keyboard_command_list.isEmpty());
}

TEST_F(MacroEditorTest, TheMixerCommandsOfferTheMixerWindowsDevicesAndEverySourceMustBeGiven)
{
    editor.Macro_Main_item_Click("Mixer Set Mute");
    EXPECT_EQ(editor.Sub_item(1).items, (QStringList{"Speakers", "USB Desk"}));
    EXPECT_TRUE(editor.Sub_item(1).visible);
    // A choice list whose source was forgotten fails at once instead of staying empty.
    const auto devices = [] { return QStringList{"Speakers"}; };
    const auto today = [] { return QDate(2007, 3, 5); };
    const auto none = [] { return QStringList(); };
    // Each throwing case leaves out one source: first the devices, then the categories, then the
    // date. Only the full set constructs.
    EXPECT_THROW(MacroEditor(settings, {today, none, none, {}}), std::invalid_argument);
    EXPECT_THROW(MacroEditor(settings, {today, {}, none, devices}), std::invalid_argument);
    EXPECT_THROW(MacroEditor(settings, {{}, none, none, devices}), std::invalid_argument);
    EXPECT_NO_THROW(MacroEditor(settings, {today, none, none, devices}));
}
