#include "../players/players_fixture.h"

#include "common/text_file.h"
#include "player/catalogue/catalogue.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_interpreter.h"
#include "player/players/players_program_list.h"
#include "player/players/program_list_files.h"

using namespace zarvo;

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
    const MacroCommand many = MacroCommand::parse(QStringLiteral("*") + QStringLiteral("f*").repeated(21));
    EXPECT_EQ(many.count(), MacroCommand::kMaximumFields);
    EXPECT_TRUE(many.tooManyFields);
}

class MacroInterpreterTest : public PlayersFixture
{
protected:
    MacroInterpreterTest()
        : files({errorLog, errors, settings, [this]() -> const Catalogue& { return catalogue; }, station.path()}),
          list(players),
          macros(errorLog, players, files)
    {
        files.setPlayers(&list);
        program(0, addSong(QStringLiteral("A"), 300));
        program(0, addSong(QStringLiteral("B"), 300));
        program(1, addSong(QStringLiteral("C"), 300));
    }

    Catalogue catalogue;
    ProgramListFiles files;
    PlayersProgramList list;
    MacroInterpreter macros;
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
    macros.Run_Macro_command(QStringLiteral("*Break*Player 2*"));
    EXPECT_EQ(descriptions(1), (QStringList{QStringLiteral("C"), QStringLiteral("<<--Break-->>")}));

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
    EXPECT_TRUE(station.read(QStringLiteral("Errors Encountered.txt")).contains("Function Run_Macro_command"));
}

TEST_F(MacroInterpreterTest, SwitchesTurnOnOffOrOver)
{
    const struct {
        QString command;
        bool player1AutoStart;
        bool player2AutoStart;
        bool autoRecover;
    } steps[] = {
        {"*Auto Start*Toggle*Player 2*", false, true, false},
        {"*Auto Start*Toggle*Player 3*", true, true, false},  // anything but Player 2 is Player 1
        {"*Auto Start*Off*Player 2*", true, false, false},
        {"*Auto Start*Maybe*Player 1*", true, false, false},
        {"*Auto Recover*On*", true, false, true},
        {"*Auto Recover*Toggle*", true, false, false},
    };
    for (const auto& step : steps) {
        macros.Run_Macro_command(step.command);
        EXPECT_EQ(players.state(0).AutoStart, step.player1AutoStart) << step.command.toStdString();
        EXPECT_EQ(players.state(1).AutoStart, step.player2AutoStart) << step.command.toStdString();
        EXPECT_EQ(files.Auto_recover(), step.autoRecover) << step.command.toStdString();
    }
    // Switching Auto Recover writes the players' recovery files at once.
    EXPECT_EQ(readTextLines(station.file(QStringLiteral("player1.prg"))).value_or(QStringList{}),
              QStringList{QStringLiteral("AUTO RECOVER=0")});
}
