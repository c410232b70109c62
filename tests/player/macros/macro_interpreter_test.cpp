/*
 * Tests MacroInterpreter::Run_Macro_command from command text to effect. MacroCommand splits a
 * line into star-delimited fields, and the interpreter matches the first field's name without
 * regard to case or surrounding blanks. It then acts on the players, program-list files, settings,
 * window state, date pickers, carts and macro runner wired into the fixture, or calls the
 * MacroHooks that a test replaces. The returned string is empty for most commands and carries a
 * tagged answer such as <ERASE>, <Delete> or <Change> for the runner. Each test assigns only the
 * hooks it needs before running its commands.
 */
#include "../catalogue/catalogue_files.h"
#include "../players/players_fixture.h"

#include "common/text_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include "player/catalogue/catalogue.h"
#include "player/core/date_pickers.h"
#include "player/models/main_window_state.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_interpreter.h"
#include "player/catalogue/catalogue_browser.h"
#include "player/catalogue/catalogue_service.h"
#include "player/macros/macro_runner.h"
#include "player/players/cart_players.h"
#include "player/players/cart_set.h"
#include "player/players/players_program_list.h"
#include "player/players/program_list_files.h"

using namespace zarvo;

// The first character is taken as the delimiter and skipped, whatever it is. Fields are the runs
// between the stars after it, text after the last star is dropped, and a line with no closing star
// has no fields. name() is the first field trimmed and upper-cased, e.g. " play " gives PLAY.
TEST(MacroCommand, FieldsAreTheRunsBetweenStarsAfterTheDelimiter)
{
    const struct {
        QString text;
        QStringList fields;
        QString name;
    } cases[] = {
        {"*Play*Player 1*", {"Play", "Player 1"}, "PLAY"},
        {"* play *Player 1*trailing", {" play ", "Player 1"}, "PLAY"},
        {"Play*Player 1*", {"lay", "Player 1"}, "LAY"},  // the first character is never read
        {"**", {""}, ""},
        {"*Play", {}, ""},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        const MacroCommand command = MacroCommand::parse(c.text);
        EXPECT_EQ(command.fields, c.fields) << c.text.toStdString();
        EXPECT_EQ(command.name(), c.name) << c.text.toStdString();
        EXPECT_FALSE(command.tooManyFields);
    }
    // One star followed by 21 runs of "f*" gives 21 fields. Only kMaximumFields of them are kept,
    // and tooManyFields records that there were more.
    const MacroCommand many = MacroCommand::parse(QStringLiteral("*") + QStringLiteral("f*").repeated(21));
    EXPECT_EQ(many.count(), MacroCommand::kMaximumFields);
    EXPECT_TRUE(many.tooManyFields);
}

class MacroInterpreterTest : public PlayersFixture
{
protected:
    // Members are built in declaration order: files needs the catalogue, carts needs cartDecks,
    // and macros needs all of them. The runner is declared after macros and attached by setRunner
    // in the body.
    MacroInterpreterTest()
        : files({errorLog, errors, settings, [this]() -> const Catalogue& { return catalogue; }, station.path()}),
          list(players),
          cartDecks(engine),
          carts({errorLog, settings, cartDecks, [](int) -> const CatalogueEntry* { return nullptr; },
                 [] { return CartColours{}; }}),
          macros({errorLog, players, files, settings, [this] { return clock.now(); }, comData, &window, &pickers,
                  nullptr, &carts, nullptr, station.path()})
    {
        // Program files are saved from, and loaded into, this players list.
        files.setPlayers(&list);
        // The carts are loaded before any test addresses a cart by number.
        carts.load_carts();
        macros.setRunner(&runner);
        // Player 1 gets songs A and B, and Player 2 gets C, each with length 300.
        program(0, addSong(QStringLiteral("A"), 300));
        program(0, addSong(QStringLiteral("B"), 300));
        program(1, addSong(QStringLiteral("C"), 300));
    }

    Catalogue catalogue;
    ProgramListFiles files;
    PlayersProgramList list;
    ComDataBuffers comData;
    MainWindowState window;
    DatePickers pickers;
    CartPlayers cartDecks;
    CartSet carts;
    MacroInterpreter macros;
    MacroRunner runner{errorLog, station.path(), comData};
    QStringList calls;
    // A reference into the interpreter, so assigning a hook here changes what Run_Macro_command
    // calls.
    MacroHooks& hooks = macros.hooks();
    // Hooks that write down what they were asked.
    template <typename... Args>
    auto record(const QString& name)
    {
        // Returns a hook that writes its name and each argument, turned to text through QVariant
        // and joined by blanks, into calls. For example, record<int, QString>("sendComData")
        // called with 3 and "hello" adds "sendComData 3 hello".
        return [this, name](Args... args) {
            QStringList parts{name};
            (parts.append(QVariant::fromValue(args).toString()), ...);
            calls.append(parts.join(' '));
        };
    }
};

TEST_F(MacroInterpreterTest, PlayNamesItsPlayerExactlyOrDoesNothing)
{
    const struct {
        QString command;
        QString player1Top;
        QString player2Top;
    } cases[] = {
        {"*Play*Player 1*", "Playing", "Stopped"},
        {"*PLAY*player 2*", "Stopped", "Playing"},
        {"* Play *PLAYER 1*", "Playing", "Stopped"},
        {"*Play* Player 1*", "Stopped", "Stopped"},
        {"Play*Player 1*", "Stopped", "Stopped"},
        {"*Play*Player 1*Now*", "Stopped", "Stopped"},
        {"*Play*Player 3*", "Stopped", "Stopped"},
        {"*Dance*Player 1*", "Stopped", "Stopped"},
    };
    // Both players are stopped before each case, so the top entry's status shows only what this
    // command did. Only the name is trimmed: a blank before Player 1 misses, as do a missing
    // leading star, an extra field, Player 3 and an unknown name.
    for (const auto& c : cases) {
        players.Stop_button_Click(0);
        players.Stop_button_Click(1);
        EXPECT_EQ(macros.Run_Macro_command(c.command), QString());
        EXPECT_EQ(at(0, 0).status, c.player1Top) << c.command.toStdString();
        EXPECT_EQ(at(1, 0).status, c.player2Top) << c.command.toStdString();
    }
}

TEST_F(MacroInterpreterTest, ListCommandsReachThePlayersAndProgramFiles)
{
    // Break appends a break entry after Player 2's song C.
    macros.Run_Macro_command(QStringLiteral("*Break*Player 2*"));
    EXPECT_EQ(descriptions(1), (QStringList{QStringLiteral("C"), QStringLiteral("<<--Break-->>")}));

    // The saved file holds one line per song, in list order, with the song's relative path.
    macros.Run_Macro_command(QStringLiteral("*Save Program*Player 1*Filename*") + station.path() + "one.prg*");
    EXPECT_EQ(readTextLines(station.file(QStringLiteral("one.prg"))).value_or(QStringList{}),
              (QStringList{QStringLiteral("music\\A.wav"), QStringLiteral("music\\B.wav")}));

    macros.Run_Macro_command(QStringLiteral("*Clear Program*Player 1*"));
    EXPECT_TRUE(descriptions(0).isEmpty());

    // The catalogue here is empty, so the file's songs are reported, not loaded.
    macros.Run_Macro_command(QStringLiteral("*Load Program*Player 1*Filename*") + station.path() + "one.prg*");
    EXPECT_TRUE(errors.entries().contains(QStringLiteral("Can't Find music\\A.wav")));

    // Twenty-one fields: logged, and carried out with the first twenty (no such form).
    macros.Run_Macro_command(QStringLiteral("*Play*Player 1*") + QStringLiteral("x*").repeated(19));
    // The overflow is written to Errors Encountered.txt with the routine name.
    EXPECT_TRUE(station.read(QStringLiteral("Errors Encountered.txt")).contains("Function Run_Macro_command"));
}

TEST_F(MacroInterpreterTest, SwitchesTurnOnOffOrOver)
{
    // The auto pilot switch is held outside the interpreter, so the test supplies a getter and
    // setter pair over a local.
    bool autoPilot = false;
    hooks.Auto_pilot = {[&] { return autoPilot; }, [&](bool on) { autoPilot = on; }};
    const struct {
        QString command;
        bool player1AutoStart;
        bool player2AutoStart;
        bool autoRecover;
        bool autoPilot;
    } steps[] = {
        {"*Auto Start*Toggle*Player 2*", false, true, false, false},
        {"*Auto Start*Toggle*Player 3*", true, true, false, false},  // anything but Player 2 is Player 1
        {"*Auto Start*Off*Player 2*", true, false, false, false},
        {"*Auto Start*Maybe*Player 1*", true, false, false, false},
        {"*Auto Recover*On*", true, false, true, false},
        {"*Auto Recover*Toggle*", true, false, false, false},
        {"*Auto Pilot*On*", true, false, false, true},
        {"*Auto Pilot*Maybe*", true, false, false, true},
        {"*AUTO PILOT*toggle*", true, false, false, false},
        {"*Auto Pilot*Toggle*", true, false, false, true},
        {"*Auto Pilot*Off*Player 1*", true, false, false, true},  // a third field is no switch
        {"*Auto Pilot*Off*", true, false, false, false},
    };
    // Toggle flips a switch, On and Off set it, and any other word leaves it alone. Auto Start
    // acts on Player 2 only when Player 2 is named, and on Player 1 otherwise.
    for (const auto& step : steps) {
        macros.Run_Macro_command(step.command);
        EXPECT_EQ(players.state(0).AutoStart, step.player1AutoStart) << step.command.toStdString();
        EXPECT_EQ(players.state(1).AutoStart, step.player2AutoStart) << step.command.toStdString();
        EXPECT_EQ(files.Auto_recover(), step.autoRecover) << step.command.toStdString();
        EXPECT_EQ(autoPilot, step.autoPilot) << step.command.toStdString();
    }
    // Switching Auto Recover writes the players' recovery files at once.
    EXPECT_EQ(readTextLines(station.file(QStringLiteral("player1.prg"))).value_or(QStringList{}),
              QStringList{QStringLiteral("AUTO RECOVER=0")});
}

TEST_F(MacroInterpreterTest, ResultTextsAnswerTheRunner)
{
    // level_over is stubbed to false for every channel, so the Wait for Signal cases see a fixed
    // signal state.
    hooks.level_over = [](int) { return false; };
    const struct {
        QString command;
        QString result;
    } cases[] = {
        {"*Erase Macro*news*", "<ERASE>NEWS"},
        {"*Erase Macro*", "<ERASE>"},
        {"*Wait for Signal*Channel 1*Absent*", "<Delete>"},
        {"*Wait for Signal*Channel 1*Present*", "<Do Not Delete>"},
        {"*Wait Number of seconds*5*", "<Change>*Wait for Time*Equals*dd/mm/yy hh:mm:ss*14 Mar 26*10:00:05*"},
        {"*wait for time*equals*HH:MM:SS*09:00:00*",
         "<Change>*wait for time*equals*dd/mm/yy hh:mm:ss*15 Mar 26*09:00:00*"},
        {"*Find Song Time Control*", ""},
        {"*Find Song*", ""},
        {"*Dance*", ""},
        {"*Play", ""},
        {"", ""},
    };
    // Relative waits come back as <Change> followed by an absolute Wait for Time line, which
    // places the clock at 14 Mar 26 10:00. Five seconds gives 10:00:05 the same day, while
    // 09:00:00, already past, gives the next day, and the other fields keep their typed case.
    // Unknown, unfinished and empty commands answer with an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(macros.Run_Macro_command(c.command), c.result) << c.command.toStdString();
}

TEST_F(MacroInterpreterTest, PlayerListCommandsStepScrollAndPickers)
{
    // Twenty more songs make Player 1's list long enough to page.
    for (int i = 0; i < 20; ++i)
        program(0, addSong(QStringLiteral("S%1").arg(i), 300));
    const int maximum = players.state(0).scrollMaximum;
    ASSERT_GE(maximum, 12);
    const struct {
        int before;
        QString command;
        int after;
    } scrolls[] = {
        {5, "*Page Up*Player 1*", 0}, {12, "*Page Up*Player 1*", 5}, {7, "*Page Up*Player 1*", 0},
        {2, "*Page Down*Player 1*", 9}, {maximum - 3, "*Page Down*PLAYER 1*", maximum},
        {5, "*Page Up*Player 1*x*", 5},
    };
    // Page Up and Page Down move by 7 and clamp at 0 and scrollMaximum: 12 up gives 5, 2 down
    // gives 9, and maximum - 3 down stops at maximum. An extra field makes the command do nothing.
    for (const auto& c : scrolls) {
        players.Player_scroll_Change(0, c.before);
        macros.Run_Macro_command(c.command);
        EXPECT_EQ(players.state(0).scrollValue, c.after) << c.command.toStdString() << " from " << c.before;
    }

    const QTime player1Time = players.state(0).Auto_Start_time;
    // Auto start is switched on for Player 2 so that the picker commands have a date and time to
    // step.
    players.setAutoStart(1, true, QDate(2026, 3, 14), QTime(12, 0, 0));
    const struct {
        QString command;
        QDate date;
        QTime time;
    } pickers[] = {
        {"*Auto Start Time*+ Hours*Player 2*", QDate(2026, 3, 14), QTime(13, 0, 0)},
        {"*Auto Start Time*- Sec*Player 2*", QDate(2026, 3, 14), QTime(12, 59, 59)},
        {"*Auto Start Time*- Min*Player 2*extra*", QDate(2026, 3, 14), QTime(12, 59, 59)},
        {"*Auto Start Time*Set Time*Player 2*06:30:00*", QDate(2026, 3, 14), QTime(6, 30, 0)},
        {"*Auto Start Date*+ Date*Player 2*", QDate(2026, 3, 15), QTime(6, 30, 0)},
        {"*Auto Start Date*Set Date*Player 2*5 Mar 07*", QDate(2007, 3, 5), QTime(6, 30, 0)},
        {"*Auto Start Date*Today*Player 2*", QDate(2026, 3, 14), QTime(6, 30, 0)},
        {"*Auto Start Date*Set Date*Player 2*", QDate(2026, 3, 14), QTime(6, 30, 0)},
    };
    // + Hours adds one hour and - Sec takes one second, while a step with an extra field is
    // ignored. Set Time and Set Date take the next field and do nothing without it, and Today
    // gives 14 Mar 2026. Player 1's time is checked afterwards to show that it never moved.
    for (const auto& c : pickers) {
        macros.Run_Macro_command(c.command);
        EXPECT_EQ(players.state(1).Auto_start_date, c.date) << c.command.toStdString();
        EXPECT_EQ(players.state(1).Auto_Start_time, c.time) << c.command.toStdString();
        EXPECT_TRUE(players.state(1).AutoStart);
    }
    EXPECT_EQ(players.state(0).Auto_Start_time, player1Time);
}

TEST_F(MacroInterpreterTest, BoxesOfTheSettingsAndWindowSwitch)
{
    // All pickers start on 14 Mar 2026, so the date steps have a known base.
    pickers.setAll(QDate(2026, 3, 14));
    const PlayerSettingsValues& v = settings.values();
    const struct {
        QString command;
        std::function<QString()> read;
        QString expected;
    } cases[] = {
        {"*Work Online*On*", [&] { return QString::number(v.off_line_check_box); }, "1"},
        {"*Work Online*Toggle*", [&] { return QString::number(v.off_line_check_box); }, "0"},
        {"*Simple mode*on*", [&] { return QString::number(window.simpleMode()); }, "1"},
        {"*Simple mode* off*", [&] { return QString::number(window.simpleMode()); }, "1"},
        {"*Log Event Break*Off*", [&] { return QString::number(v.Event_break); }, "0"},
        {"*Auto Program Load Relative*On*", [&] { return QString::number(v.Auto_program_load_Relative); }, "1"},
        {"*Monitor Level*Channel 3*On*", [&] { return QString::number(v.Monitor_level[2]); }, "1"},
        {"*Monitor Level*Channel 5*On*", [&] { return QString::number(v.Monitor_level[0]); }, "1"},
        {"*Monitor Time*Channel 2*- Number*", [&] { return v.Level_time[1]; }, " 1"},
        {"*Monitor Time*Channel 2*+ Number*", [&] { return v.Level_time[1]; }, " 2"},
        {"*Monitor trigger*Channel 4*+ Number*", [&] { return v.Level_number[3]; }, " 1"},
        {"*Select*Files*", [&] { return QString::number(int(window.selectedLogFileTab())); }, "1"},
        {"*Select* auto *", [&] { return QString::number(int(window.selectedLogFileTab())); }, "3"},
        {"*Select*Video*", [&] { return QString::number(int(window.selectedLogFileTab())); }, "3"},
        {"*Select*Player 2*", [&] { return QString::number(window.selectedAutoTimeTab()); }, "2"},
        {"*Select*Chat*", [&] { return QString::number(window.selectedAutoTimeTab()); }, "2"},
        {"*Select*Errors*", [&] { return QString::number(int(window.selectedLogFileTab())); }, "2"},
        {"*Log Date*- Date*", [&] { return pickers.logDate().toString(Qt::ISODate); }, "2026-03-13"},
        {"*Log Date*Set Date*1 Jan 27*", [&] { return pickers.logDate().toString(Qt::ISODate); }, "2027-01-01"},
        {"*Auto Program Date*Today*", [&] { return pickers.autoEventDate().toString(Qt::ISODate); }, "2026-03-14"},
    };
    // The Simple mode word is not trimmed, so " off" leaves it on, and Channel 5 sets the first
    // Monitor_level slot. Number boxes hold their text with a leading blank. Select picks a log
    // tab or an auto-time tab by name, ignoring blanks; Video and Chat leave the tab as it was.
    for (const auto& c : cases) {
        macros.Run_Macro_command(c.command);
        EXPECT_EQ(c.read(), c.expected) << c.command.toStdString();
    }
    // Once the startup tabs are added, Select Macros finds its tab at index 4 and shows the Macro
    // frame.
    window.addStartupTabs();
    macros.Run_Macro_command(QStringLiteral("*Select*Macros*"));
    EXPECT_EQ(window.selectedAutoTimeTab(), 4);
    EXPECT_EQ(window.visibleLowerFrame(), LowerFrame::Macro);
    // Each choice has its own page; "Video" and "Chat" have none and say so.
    QStringList reported;
    macros.hooks().reportError = [&](const QString&, const QString& message) { reported.append(message); };
    // The Auto Pilot page can be selected only after its tab is added here.
    window.addAutoTimeTab({QStringLiteral("Auto Pilot"), QStringLiteral("auto_pilot"), LowerFrame::AutoPilot});
    const struct {
        QString page;
        LowerFrame frame;
    } pages[] = {{"Time", LowerFrame::Time},         {"Auto Program", LowerFrame::AutoProgram},
                 {"Player 2", LowerFrame::Player2},  {"Carts", LowerFrame::Carts},
                 {"Internet", LowerFrame::Internet}, {"Chat", LowerFrame::Internet},
                 {"Video", LowerFrame::Internet},    {"Auto Pilot", LowerFrame::AutoPilot}};
    // Chat and Video leave the Internet frame from the step before them showing, and each reports
    // its missing page.
    for (const auto& p : pages) {
        macros.Run_Macro_command("*Select*" + p.page + "*");
        EXPECT_EQ(window.visibleLowerFrame(), p.frame) << p.page.toStdString();
    }
    EXPECT_EQ(reported, (QStringList{"Select: there is no Chat page", "Select: there is no Video page"}));
}

TEST_F(MacroInterpreterTest, CommandsOfOtherWindowsReachTheirHooks)
{
    hooks.settingsButton = record<>("Settings");
    hooks.Save_program_list = record<int>("Save_program_list");
    hooks.Load_program_list = record<int>("Load_program_list");
    hooks.runMacroButton = record<>("runMacroButton");
    hooks.runScriptButton = record<>("runScriptButton");
    hooks.run_file = record<QString>("run_file");
    hooks.lockCommand = record<>("lock");
    hooks.Log_option_player = record<int>("Log_option_player");
    hooks.Log_to_player = {[] { return true; }, record<bool>("Log_to_player")};
    hooks.Program_log_to_auto_button = record<>("Program_log_to_auto_button");
    hooks.Check = record<>("Check");
    hooks.Auto_program_load = record<QString>("Auto_program_load");
    hooks.Save_auto_program = record<>("Save_auto_program");
    hooks.Auto_program_option_player = record<int>("Auto_program_option_player");
    hooks.Add_Fill_to_auto_program = record<>("Add_Fill_to_auto_program");
    hooks.initializeComPort = record<int, QString>("initializeComPort");
    hooks.closeComPort = record<int>("closeComPort");
    hooks.sendComData = record<int, QString>("sendComData");
    hooks.modemDial = record<int, QString, QString>("modemDial");
    hooks.modemHangup = record<int, QString>("modemHangup");
    hooks.setPort = record<int, QString>("setPort");
    int selectedDevice = 0;
    // Two mixer devices with five lines each; the device names below are what a device field can
    // match.
    hooks.mixerDeviceCount = [] { return 2; };
    hooks.mixerDeviceNames = [] { return QStringList{"Speakers", "USB Desk"}; };
    // Each error joins the routine and the message, so the error cases show both.
    hooks.reportError = [&](const QString& routine, const QString& message) {
        calls.append(routine + " | " + message);
    };
    // The selected device starts at 0 and follows mixerSelectDevice.
    hooks.mixerSelectedDevice = [&] { return selectedDevice; };
    hooks.mixerSelectDevice = [&](int device) {
        selectedDevice = device;
        calls.append(QStringLiteral("mixerSelectDevice %1").arg(device));
    };
    hooks.mixerLineCount = [] { return 5; };
    hooks.mixerSetSlider = record<int, int>("mixerSetSlider");
    hooks.mixerSetMute = record<int, bool>("mixerSetMute");

    // Carts stands for list 2 when saving and list 4 when loading, and Player 2 for list 1; a
    // fifth field voids the command. COM ports are read without regard to case and blanks, COM6 is
    // refused, and Modem Dial reports ports beyond COM5. A relative Auto Program Load name
    // resolves to the station folder.
    const struct {
        QString command;
        QStringList calls;
    } cases[] = {
        {"*Settings*anything*", {"Settings"}},
        {"*Save Program*Carts*Dialog*", {"Save_program_list 2"}},
        {"*Load Program*Carts*DIALOG*", {"Load_program_list 4"}},
        {"*Load Program*Player 2*Dialog*", {"Load_program_list 1"}},
        {"*Load Program*Player 2*Dialog*x*", {}},
        {"*Run Macro*Dialog*", {"runMacroButton"}},
        {"*Run VBScript*Filename*/s/news.vbs*", {"run_file /s/news.vbs"}},
        {"*Run VBScript*Dialog*", {"runScriptButton"}},
        {"*Lock*", {"lock"}},
        {"*Log Program To Player*Player 2*", {"Log_option_player 1"}},
        {"*Log Program To Player*Player*", {}},
        {"*Log To Player*Toggle*", {"Log_to_player false"}},
        {"*Log To Player*On*", {"Log_to_player true"}},
        {"*Log Auto Click*", {"Program_log_to_auto_button"}},
        {"*Log Player Click*", {}},  // not there: nothing happens
        {"*Auto Program Run*", {"Check"}},
        {"*Auto Program Load*Filename*day.apg*", {"Auto_program_load " + station.file("day.apg")}},
        {"*Auto Program Load*Filename*", {}},
        {"*Auto Program Save*Dialog*", {"Save_auto_program"}},
        {"*Auto Program Save to Player*Player 1*", {"Auto_program_option_player 0"}},
        {"*Auto Program Add Cat Fill*", {"Add_Fill_to_auto_program"}},
        {"*Initialize COM Port*com2* 9600 *", {"initializeComPort 2 9600"}},
        {"*Initialize COM Port*COM6*9600*", {}},
        {"*Close COM Port*COM5*", {"closeComPort 5"}},
        {"*Send Com Data*xx3*hello*more*", {"sendComData 3 hello"}},
        {"*Modem Dial*COM1*1200*0123*", {"modemDial 1 1200 0123"}},
        {"*Modem Dial*Com7*1200*0123*",
         {"Function Run_Macro_command | Modem Dial: there is no port \"Com7\"; the modem dials on COM1 to COM5"}},
        {"*Modem Hangup*COM1*1200*", {"modemHangup 1 1200"}},
        {"*set Port*LPT 2*(1)(0)(X)(T)*", {"setPort 2 (1)(0)(X)(T)"}},
        {"*Set Port*LPT2*(1)*", {}},
        {"*Mixer Set Volume*75 Percent*Play Back Device 2*Line 3*",
         {"mixerSelectDevice 1", "mixerSetSlider 3 25"}},
        {"*Mixer Set Mute*On*Play Back Device 1*Line 1*", {"mixerSelectDevice 0", "mixerSetMute 1 true"}},
        {"*Mixer Set Mute*On*Play Back Device 1*Line 0*", {}},
        {"*Mixer Set Mute*Maybe*Play Back Device 1*Line 1*", {}},
        {"*Mixer Set Mute*Off*Speakers*Line 2*", {"mixerSetMute 2 false"}},
        {"*Mixer Set Volume*40 Percent*Headphones*Line 4*",
         {"Function Run_Macro_command | Mixer Set Volume: there is no mixer device \"Headphones\""}},
        {"*Mixer Set Volume*10*Play Back Device 3*Line 1*",
         {"Function Run_Macro_command | Mixer Set Volume: there is no mixer device \"Play Back Device 3\""}},
        {"*Mixer Set Volume*10*Play Back Device 1*Line 5*", {}},
        {"*Mixer Set Volume*40 Percent* usb desk *Line 4*", {"mixerSelectDevice 1", "mixerSetSlider 4 60"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        macros.Run_Macro_command(c.command);
        EXPECT_EQ(calls, c.calls) << c.command.toStdString();
    }
}

TEST_F(MacroInterpreterTest, AutoProgramBoxesStepAndChooseCategories)
{
    QString category;
    QString positive = QStringLiteral("0");
    QDateTime eventTime(QDate(2026, 3, 14), QTime(10, 0));
    bool matchTime = false;
    // Each auto program box is a getter and setter pair over a local, so the test reads the box
    // after each command.
    hooks.auto_catalog_catagory = {[&] { return category; }, [&](const QString& text) { category = text; }};
    // These are the category choices, and "Pop " keeps its trailing blank through the steps.
    hooks.fill_template_combo = [] { return QStringList{"Rock", "Pop ", "Jazz"}; };
    hooks.Positive_dev_add = {[&] { return positive; }, [&](const QString& text) { positive = text; }};
    hooks.Auto_event_time = {[&] { return eventTime; }, [&](const QDateTime& t) { eventTime = t; }};
    hooks.Match_time = {[&] { return matchTime; }, [&](bool on) { matchTime = on; }};

    const struct {
        QString command;
        QString category;
        QString positive;
        QTime time;
        bool matchTime;
    } steps[] = {
        {"*Auto Program Category<*", "", "0", QTime(10, 0), false},
        {"*Auto Program Category>*", "Rock", "0", QTime(10, 0), false},
        {"*Auto Program Category>*", "Pop ", "0", QTime(10, 0), false},
        {"*Auto Program Category>*", "Jazz", "0", QTime(10, 0), false},
        {"*Auto Program Category>*", "Jazz", "0", QTime(10, 0), false},
        {"*Auto Program Category<*", "Pop ", "0", QTime(10, 0), false},
        {"*Auto Program Set Category* jazz *", " jazz ", "0", QTime(10, 0), false},
        {"*Auto Program Set Category*Blues*", " jazz ", "0", QTime(10, 0), false},
        {"*Auto Program + Dev*- Number*", " jazz ", " 1", QTime(10, 0), false},
        {"*Auto Program + Dev*+ Number*", " jazz ", " 2", QTime(10, 0), false},
        {"*Auto Program + Dev*+ number*", " jazz ", " 3", QTime(10, 0), false},
        {"*Auto Program Time*- Min*", " jazz ", " 3", QTime(9, 59), false},
        {"*Auto Program Time*Set Time*14:30:00*", " jazz ", " 3", QTime(14, 30), false},
        {"*Auto Program Time*Set Time*", " jazz ", " 3", QTime(14, 30), false},
        {"*Auto Program Match Time*Toggle*", " jazz ", " 3", QTime(14, 30), true},
    };
    // Category< from an empty box stays empty, and Category> stops at Jazz. Set Category stores
    // the text as typed when it matches a choice without regard to case and blanks, and leaves the
    // box alone for an unknown name. The Dev box text carries a leading blank, - Min from 10:00
    // gives 09:59, and Set Time without a value keeps the time.
    for (const auto& s : steps) {
        macros.Run_Macro_command(s.command);
        EXPECT_EQ(category, s.category) << s.command.toStdString();
        EXPECT_EQ(positive, s.positive) << s.command.toStdString();
        EXPECT_EQ(eventTime.time(), s.time) << s.command.toStdString();
        EXPECT_EQ(matchTime, s.matchTime) << s.command.toStdString();
    }
}

TEST_F(MacroInterpreterTest, CartsPlayPauseStopAndEmptyByNumber)
{
    // The engine is given the file's length, and loadFile puts it in slot 2, which commands call
    // Cart 3.
    station.write(QStringLiteral("music/jingle.wav"), "x");
    engine.setLengthOf(QStringLiteral("jingle.wav"), 30);
    ASSERT_TRUE(carts.loadFile(2, station.file(QStringLiteral("music/jingle.wav")), QStringLiteral("Jingle"), {}));
    const struct {
        QString command;
        bool playing;
        QString caption;
    } steps[] = {
        {"*Carts*Play*Cart 10*", false, "Jingle"},
        {"*Carts*Play*Cart 03*", false, "Jingle"},
        {"*Carts*play* cart 3 *", true, "Jingle"},
        {"*Carts*Play*Cart 3*", true, "Jingle"},
        {"*Carts*Pause*Cart 3*", false, "Jingle"},
        {"*Carts*Pause*Cart 3*", false, "Jingle"},
        {"*Carts*Play*Cart 3*", true, "Jingle"},
        {"*Carts*Stop*Cart 3*", false, "Jingle"},
        {"*Carts*Empty*Cart 3*", false, "Blank"},
    };
    // Cart numbers count from 1 and are read without regard to case and blanks, but 03 and 10
    // match nothing. Pause on a paused cart leaves it paused, and Empty resets the caption to
    // Blank.
    for (const auto& s : steps) {
        macros.Run_Macro_command(s.command);
        EXPECT_EQ(carts.isPlaying(2), s.playing) << s.command.toStdString();
        EXPECT_EQ(carts.cart(2).caption, s.caption) << s.command.toStdString();
    }
}

TEST_F(MacroInterpreterTest, MacroCommandsDriveTheRunner)
{
    station.write(QStringLiteral("news.mac"), "*Play*Player 1*\r\n");
    macros.Run_Macro_command(QStringLiteral("*Run Macro*Filename*") + station.file(QStringLiteral("news.mac")) + "*");
    // The runner holds one more line than the file has; the file-name test skips the first with
    // mid(1).
    EXPECT_EQ(runner.lines().size(), 2);
    // Enable Macro is on at the start, so Toggle turns it off.
    macros.Run_Macro_command(QStringLiteral("*Enable Macro*Toggle*"));
    EXPECT_FALSE(runner.enable_macro());
    macros.Run_Macro_command(QStringLiteral("*Enable Macro*On*"));
    EXPECT_TRUE(runner.enable_macro());
    macros.Run_Macro_command(QStringLiteral("*Clear Macro*"));
    EXPECT_TRUE(runner.lines().isEmpty());
}

TEST_F(MacroInterpreterTest, ExternalProgramsStartWithoutAShell)
{
    // Quotes keep a blank inside one argument; "$USER" stays text, as no shell reads it.
    const QString marker = station.file(QStringLiteral("with blank $USER"));
    macros.Run_Macro_command(QStringLiteral("*run External Program*Filename*touch \"") + marker + "\"*");
    // The detached program finishes on its own time.
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    // The loop waits at most 500 times 10 ms for the detached program to create the file.
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(MacroInterpreterTest, EveryCommandThatNamesAFileFindsItTheSameWay)
{
    station.write(QStringLiteral("Shows/News.mac"), "*Play*Player 1*\r\n");
    station.write(QStringLiteral("Shows/Hello.vbs"), "var x = 1;\r\n");
    station.write(QStringLiteral("Shows/Day.apg"), "");
    station.write(QStringLiteral("Shows/Morning.prg"), "<<--Script-->>*Stop*Player 2*\r\n");
    QStringList scripts;
    QStringList plansLoaded;
    QStringList plansSaved;
    hooks.run_file = [&](const QString& path) { scripts << path; };
    hooks.Auto_program_load = [&](const QString& path) { plansLoaded << path; };
    hooks.Auto_program_save = [&](const QString& path) { plansSaved << path; };
    // The ways a name is typed: absolute, "\" or "/" between the parts, relative to
    // the station, in another case, with blanks around it.
    const std::function<QString(const QString&)> forms[] = {
        [&](const QString& name) { return station.file(QStringLiteral("Shows/") + name); },
        [](const QString& name) { return QStringLiteral("Shows\\") + name; },
        [](const QString& name) { return QStringLiteral("Shows/") + name; },
        [](const QString& name) { return QStringLiteral("SHOWS\\") + name.toLower(); },
        [](const QString& name) { return QStringLiteral(" Shows\\") + name + QStringLiteral(" "); },
    };
    // Each form gets its own new file names, so a file saved in one pass cannot satisfy the check
    // of another.
    int formNumber = 0;
    for (const auto& form : forms) {
        ++formNumber;
        const QString newPlan = form(QStringLiteral("Night%1.apg").arg(formNumber));
        const QString newList = form(QStringLiteral("Saved%1.prg").arg(formNumber));
        SCOPED_TRACE(newList.toStdString());
        // A file still to be written keeps the name typed, in the folder that matched.
        const auto typedName = [](const QString& typed) { return typed.trimmed().section(QRegularExpression("[\\\\/]"), -1); };
        // State left by the previous form is cleared, so each form's checks see only what its own
        // commands did.
        runner.Clear_macros();
        scripts.clear();
        plansLoaded.clear();
        plansSaved.clear();
        errors.clear();
        // Player 2 is emptied so that the loaded program is all it lists.
        macros.Run_Macro_command(QStringLiteral("*Clear Program*Player 2*"));

        macros.Run_Macro_command(QStringLiteral("*Run Macro*Filename*") + form("News.mac") + "*");
        EXPECT_EQ(runner.lines().mid(1), QStringList{"*Play*Player 1*"});
        macros.Run_Macro_command(QStringLiteral("*Run VBScript*Filename*") + form("Hello.vbs") + "*");
        // Whatever form is typed, the hook receives the station path with the folder and file
        // named as they are on disk; e.g. SHOWS\hello.vbs becomes Shows/Hello.vbs.
        EXPECT_EQ(scripts, QStringList{station.file("Shows/Hello.vbs")});
        macros.Run_Macro_command(QStringLiteral("*Auto Program Load*Filename*") + form("Day.apg") + "*");
        EXPECT_EQ(plansLoaded, QStringList{station.file("Shows/Day.apg")});
        macros.Run_Macro_command(QStringLiteral("*Auto Program Save*Filename*") + newPlan + "*");
        EXPECT_EQ(plansSaved, QStringList{station.file("Shows/" + typedName(newPlan))});
        macros.Run_Macro_command(QStringLiteral("*Save Program*Player 1*Filename*") + newList + "*");
        EXPECT_TRUE(station.exists("Shows/" + typedName(newList)));
        macros.Run_Macro_command(QStringLiteral("*Load Program*Player 2*Filename*") + form("Morning.prg") + "*");
        EXPECT_EQ(descriptions(1), QStringList{"<<--Script-->>*Stop*Player 2*"});
        // None of the forms may log a file that could not be found.
        EXPECT_EQ(errors.entries(), QStringList{});
    }
}
