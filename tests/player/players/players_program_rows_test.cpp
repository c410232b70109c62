/*
 * Checks rows that do not come from the catalogue. These are script and auto rows made by
 * Program_Track_Auto, a file from the files tab via programFileTrack, and rows put in through the
 * PlayersProgramList adapter. It then checks that auto-start presses Play only once within its set
 * second.
 */
#include "players_fixture.h"

#include "player/players/file_list_track.h"
#include "player/players/players_program_list.h"

using namespace zarvo;

class ProgramRowsTest : public PlayersFixture
{
};

TEST_F(ProgramRowsTest, AutoAndScriptRowsGoInAsTheAutoProgramMakesThem)
{
    // The special rows take these colours, as checked below.
    colours.Auto_event_colour = 0x00AA00;
    colours.auto_event_text_colour = 0x0000BB;
    program(0, addSong(QStringLiteral("A"), 30));
    program(0, addSong(QStringLiteral("B"), 30));
    program(0, addSong(QStringLiteral("C"), 30));

    // Position 0 puts the script row at the top; the call returns true when the row went in.
    EXPECT_TRUE(players.Program_Track_Auto(0, 0, QString(), QString(), QStringLiteral("<<--Script-->>*Play*Player 1*")));
    // Position 99 lies past the end and appends; the type and time are trimmed into
    // "<<--Auto-->>*Rock*10:00*".
    EXPECT_TRUE(players.Program_Track_Auto(0, 99, QStringLiteral(" Rock "), QStringLiteral(" 10:00 "), QString()));
    // Player 2 is refused and nothing is added.
    EXPECT_FALSE(players.Program_Track_Auto(2, -1, QString(), QString(), QStringLiteral("<<--Auto-->>*X*")));

    EXPECT_EQ(descriptions(0), (QStringList{QStringLiteral("<<--Script-->>*Play*Player 1*"), QStringLiteral("A"),
                                            QStringLiteral("B"), QStringLiteral("C"),
                                            QStringLiteral("<<--Auto-->>*Rock*10:00*")}));
    const PlayerTrack& script = at(0, 0);
    // A special row's path is its own text, and it has no directory.
    EXPECT_EQ(script.relative_path, script.description);
    EXPECT_EQ(std::make_tuple(script.colour, script.text_colour), std::make_tuple(0x00AA00, 0x0000BB));
    // Special rows carry catalogue number "----", status Loaded, no deck (-1), zero duration and
    // volume 100.
    EXPECT_EQ(std::make_tuple(script.catalog_no, script.status, script.deck, script.duration, script.volume),
              std::make_tuple(QStringLiteral("----"), QStringLiteral("Loaded"), -1, 0.0, qint16(100)));
    EXPECT_TRUE(script.directory.isEmpty());
    // The special row at the top takes no deck; the track under it is cued, the rest
    // wait without one.
    EXPECT_EQ(at(0, 1).status, QStringLiteral("Paused"));
    EXPECT_EQ(std::make_tuple(at(0, 2).status, at(0, 2).deck), std::make_tuple(QStringLiteral("Loaded"), -1));
}

TEST_F(ProgramRowsTest, AScriptRowAtTheTopRunsItsCommandOnTheNextTick)
{
    QStringList commands;
    players.hooks().runMacroCommand = [&](const QString& command) { commands << command; };
    program(0, addSong(QStringLiteral("A"), 30));
    players.Program_Track_Auto(0, 0, QString(), QString(), QStringLiteral("<<--Script-->>*Play*Player 1*"));
    // One tick is enough: the text after the "<<--Script-->>" marker runs as a command and the row
    // is removed, leaving A.
    tick();
    EXPECT_EQ(commands, QStringList{QStringLiteral("*Play*Player 1*")});
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("A")});
}

TEST_F(ProgramRowsTest, AFileOfTheFilesTabGoesInWithoutTheCatalogueAndPlays)
{
    station.write(QStringLiteral("loose/Jingle.wav"), "x");
    engine.setLengthOf(QStringLiteral("Jingle.wav"), 20);
    program(0, addSong(QStringLiteral("A"), 30));
    const FileListTrack file =
        fileListTrack(station.path() + QStringLiteral("loose"), QStringLiteral("Jingle.wav"),
                      [](const QString&) { return 20.0; }, 95, 0);
    ASSERT_TRUE(players.programFileTrack(0, 0, file));

    const PlayerTrack& top = at(0, 0);
    // The description is the whole file path, not a catalogue name.
    EXPECT_EQ(top.description, station.path() + QStringLiteral("loose/Jingle.wav"));
    EXPECT_EQ(top.filePath(), station.path() + QStringLiteral("loose/Jingle.wav"));
    // The catalogue number "----" marks a row from outside the catalogue; the duration comes from
    // the function passed in.
    EXPECT_EQ(std::make_tuple(top.catalog_no, top.duration), std::make_tuple(QStringLiteral("----"), 20.0));
    EXPECT_NEAR(top.fade_out, 1.0, 1e-9);
    // A still holds deck 0, so the new top is cued on the player's other deck.
    EXPECT_EQ(std::make_tuple(top.status, top.deck), std::make_tuple(QStringLiteral("Paused"), 1));
    EXPECT_TRUE(engine.deck(1).file.endsWith(QStringLiteral("loose/Jingle.wav")));
    players.Play_button_Click(0);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Playing"));
}

TEST_F(ProgramRowsTest, TheProgramListAdapterKeepsTheCurrentEntryAndReportsWhatWentIn)
{
    PlayersProgramList list(players);
    const int a = addSong(QStringLiteral("A"), 30);
    const int broken = addSong(QStringLiteral("Broken"), 0);
    // Set before the adapter is used, to show that it puts Link_song back after each entry.
    players.setLink_song(QStringLiteral("7"));
    EXPECT_TRUE(list.programEntry(1, a, -1));
    // The Broken file has no deck length, so it is refused.
    EXPECT_FALSE(list.programEntry(1, broken, -1));
    // Entry 1 is the fixture's break row, put in at the top.
    EXPECT_TRUE(list.programEntry(1, 1, 0));
    EXPECT_EQ(players.Link_song(), QStringLiteral("7"));
    EXPECT_TRUE(list.programSpecialRow(1, QStringLiteral("<<--Auto-->>*Rock*10:00*"), -1));

    const QList<ProgramRow> rows = list.playerRows(1);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].description, QStringLiteral("<<--Break-->>"));
    EXPECT_EQ(rows[1].relative_path, QStringLiteral("music\\A.wav"));
    EXPECT_EQ(rows[2].relative_path, QStringLiteral("<<--Auto-->>*Rock*10:00*"));
    // The top row is the break, and nothing has been played.
    EXPECT_FALSE(list.topTrackPlaying(1));
}

TEST_F(ProgramRowsTest, AutoStartPressesPlayInItsSecondOnly)
{
    program(0, addSong(QStringLiteral("A"), 300));
    program(0, addSong(QStringLiteral("B"), 300));
    const QDateTime at10 = clock.now().addSecs(10);
    // Auto-start is set ten seconds ahead of the clock, so the first check leaves the top paused.
    players.setAutoStart(0, true, at10.date(), at10.time());
    players.Check_Auto_start(0);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Paused"));

    clock.advanceMs(10000);
    for (int i = 0; i < 10; ++i)
        players.Check_Auto_start(0);
    // Pressed ten times in its second, yet only the top track plays.
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Playing"));
    EXPECT_EQ(at(0, 1).status, QStringLiteral("Paused"));

    // The lock does not hold it back.
    players.Stop_button_Click(0);
    // With the lock refusing and the top stopped, a check still within the set second starts it
    // again.
    players.hooks().lockAllows = [] { return false; };
    players.Check_Auto_start(0);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Playing"));
}
