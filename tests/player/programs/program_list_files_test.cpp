/*
 * Exercises ProgramListFiles on files without catalogue songs. It covers saving and loading break,
 * auto and script rows, inserting at a position, missing and failing files, recovery files with
 * their AUTO RECOVER header, nine-line cart files and programming from the files tab. Errors are
 * checked through the error list model and, where a function fails, through the error log file.
 */
#include "program_fixture.h"

using namespace zarvo;

using ProgramFiles = ProgramFilesFixture;

namespace {

const QString kAuto = QStringLiteral("<<--Auto-->>*Rock*10:00:00*");
const QString kScript = QStringLiteral("<<--Script-->>*Run Macro*Filename*/st/news.mac*");

} // namespace

TEST_F(ProgramFiles, BreaksAutoAndScriptRowsGoRoundTrip)
{
    // Rows are written by relative path, one per line ending in CRLF, and the break row is written
    // as its marker.
    targets.players[0] = {{Catalogue::breakName(), Catalogue::breakName()}, {kAuto, kAuto}, {kScript, kScript}};
    files.Save_program(station.file("show.prg"), ProgramListFiles::SavePlayer1);
    EXPECT_EQ(station.read("show.prg"), "<<--Break-->>\r\n" + kAuto.toLatin1() + "\r\n" + kScript.toLatin1() + "\r\n");

    files.load_program(station.file("show.prg"), ProgramListFiles::LoadPlayer2);
    EXPECT_EQ(targets.lines(1), targets.lines(0));
    EXPECT_EQ(targets.players[1][0].description, Catalogue::breakName());
    EXPECT_EQ(targets.finishedCalls, 1);
    EXPECT_TRUE(errorEntries().isEmpty());
}

TEST_F(ProgramFiles, ReadingTrimsAndComparesInCapitalsAndListsUnknownSongs)
{
    // Lines are trimmed, blank lines are skipped, and both CRLF and LF endings are accepted.
    // Markers match in any case, yet only the break is rewritten in its standard form; script and
    // auto rows keep their text.
    station.write("in.prg", "  <<--break-->>  \r\n\r\n<<--SCRIPT-->>*Play*Player 2*\n Rock\\Missing.mp3 \r\n"
                            "<<--auto-->>*Pop*11:00:00*\r\n");
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer1);
    EXPECT_EQ(targets.lines(0), QStringList({"<<--Break-->>", "<<--SCRIPT-->>*Play*Player 2*", "<<--auto-->>*Pop*11:00:00*"}));
    // With an empty catalogue the song line finds nothing and is listed as Can't Find with its
    // path.
    EXPECT_EQ(errorEntries(), QStringList({"Can't Find Rock\\Missing.mp3"}));
}

TEST_F(ProgramFiles, APositionInsertsTheRowsInFileOrder)
{
    targets.players[0] = {{"a", "A"}, {"b", "B"}};
    station.write("in.prg", (kAuto + "\r\n" + kScript + "\r\n").toLatin1());
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer1, 1);
    // Position 1 puts both rows before B in file order, and -1 appends them.
    EXPECT_EQ(targets.lines(0), QStringList({"A", kAuto, kScript, "B"}));
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer1, -1);
    EXPECT_EQ(targets.lines(0), QStringList({"A", kAuto, kScript, "B", kAuto, kScript}));
}

TEST_F(ProgramFiles, AMissingFileIsListedAndNothingChanges)
{
    targets.players[0] = {{"a", "A"}};
    files.load_program(station.file("nothere.prg"), ProgramListFiles::LoadPlayer1);
    // A missing file adds two entries, the message and then the path, and leaves the player as it
    // was.
    EXPECT_EQ(errorEntries(), QStringList({"Error Program Does Not Exist", station.file("nothere.prg")}));
    EXPECT_EQ(targets.lines(0), QStringList({"A"}));
}

TEST_F(ProgramFiles, StoredPathsAreFoundWithoutRegardToCase)
{
    station.write("Shows/Morning.PRG", (kScript + "\r\n").toLatin1());
    // Backslashes and a different case in the stored path still reach Shows/Morning.PRG.
    files.load_program(station.path() + "shows\\morning.prg", ProgramListFiles::LoadPlayer1);
    EXPECT_EQ(targets.lines(0), QStringList({kScript}));
    EXPECT_TRUE(errorEntries().isEmpty()) << errorEntries().join('|').toStdString();
}

TEST_F(ProgramFiles, RecoveryFilesCarryAutoRecoverAndThePlayRow)
{
    targets.players[0] = {{Catalogue::breakName(), Catalogue::breakName()}, {kAuto, kAuto}};
    targets.players[1] = {{kScript, kScript}};
    targets.playing = {true, false};

    files.saveRecoveryFiles();
    // With Auto Recover off, each recovery file holds only the header. carts.prg adds nine empty
    // lines because every cart is blank.
    EXPECT_EQ(station.read("player1.prg"), "AUTO RECOVER=0\r\n");
    EXPECT_EQ(station.read("player2.prg"), "AUTO RECOVER=0\r\n");
    EXPECT_EQ(station.read("carts.prg"), "AUTO RECOVER=0\r\n" + QByteArray("\r\n").repeated(9));

    files.setAuto_recover(true);
    files.saveRecoveryFiles();
    // With it on, a player whose top track is playing gets a Play script row for itself ahead of
    // its rows.
    EXPECT_EQ(station.read("player1.prg"),
              "AUTO RECOVER=1\r\n<<--Script-->>*Play*Player 1*\r\n<<--Break-->>\r\n" + kAuto.toLatin1() + "\r\n");
    EXPECT_EQ(station.read("player2.prg"), "AUTO RECOVER=1\r\n" + kScript.toLatin1() + "\r\n");

    // Read back into empty players: the play row comes first, so the player starts.
    targets.players = {};
    files.setAuto_recover(false);
    files.loadRecoveryFiles();
    EXPECT_TRUE(files.Auto_recover());
    EXPECT_EQ(targets.lines(0), QStringList({"<<--Script-->>*Play*Player 1*", "<<--Break-->>", kAuto}));
    EXPECT_EQ(targets.lines(1), QStringList({kScript}));
}

TEST_F(ProgramFiles, AutoRecoverOffRestoresNothingAndClearsTheBox)
{
    files.setAuto_recover(true);
    station.write("player1.prg", "AUTO RECOVER=0\r\n<<--Break-->>\r\n");
    // A header of 0 turns the box off and loads nothing. The header key is read in any case, as
    // the lower-case player2.prg shows.
    files.load_program(station.file("player1.prg"), ProgramListFiles::RecoverPlayer1);
    EXPECT_FALSE(files.Auto_recover());
    EXPECT_TRUE(targets.players[0].isEmpty());

    station.write("player2.prg", "auto recover=1\r\n<<--Break-->>\r\n");
    files.load_program(station.file("player2.prg"), ProgramListFiles::RecoverPlayer2);
    EXPECT_TRUE(files.Auto_recover());
    EXPECT_EQ(targets.lines(1), QStringList({"<<--Break-->>"}));
}

TEST_F(ProgramFiles, StartUpWithoutRecoveryFilesListsEachOne)
{
    files.loadRecoveryFiles();
    // Start-up tries player1, player2 and carts in that order and lists each missing file as a
    // message followed by its path.
    EXPECT_EQ(errorEntries(), QStringList({"Error Program Does Not Exist", station.path() + "player1.prg",
                                           "Error Program Does Not Exist", station.path() + "player2.prg",
                                           "Error Program Does Not Exist", station.path() + "carts.prg"}));
}

TEST_F(ProgramFiles, ALoadThatFailsIsListedAndLogged)
{
    // Without a players target the load cannot be carried out. This gives one combined entry and a
    // log line naming load_program.
    files.setPlayers(nullptr);
    station.write("in.prg", "<<--Break-->>\r\n");
    files.load_program(station.file("in.prg"), ProgramListFiles::LoadPlayer1);
    EXPECT_EQ(errorEntries(), QStringList({"Error Program Did Not Load " + station.file("in.prg")}));
    EXPECT_TRUE(station.read("Errors Encountered.txt").contains("Function load_program"));
}

TEST_F(ProgramFiles, AFailedSaveIsLoggedAndLeavesTheOldFile)
{
    station.write("show.prg", "old\r\n");
    // A row with a character outside Latin-1 makes this save fail, and the old file stays. A
    // missing directory fails too, so the log names Save_program twice.
    targets.players[0] = {{QStringLiteral("\u4E2D"), QStringLiteral("Rock\\\u4E2D.mp3")}};
    files.Save_program(station.file("show.prg"), ProgramListFiles::SavePlayer1);
    EXPECT_EQ(station.read("show.prg"), "old\r\n");
    files.Save_program(station.file("no/dir/show.prg"), ProgramListFiles::SavePlayer1);
    const QByteArray log = station.read("Errors Encountered.txt");
    EXPECT_EQ(log.count("Function Save_program"), 2) << log.toStdString();
}

TEST_F(ProgramFiles, ShortCartFilesLeaveTheOtherCartsEmpty)
{
    targets.captions[5] = "Old";
    targets.entries[5] = "Old\\x.wav";
    station.write("c.prg", "\r\nJingles\\Missing.wav\r\n");
    // A cart file empties all nine carts before filling them, so cart 5 loses Old even though the
    // file stops after two lines.
    files.load_program(station.file("c.prg"), ProgramListFiles::LoadCarts);
    for (int cart = 0; cart < 9; ++cart)
        EXPECT_EQ(targets.captions[size_t(cart)], QStringLiteral("Blank")) << cart;
    EXPECT_EQ(errorEntries(), QStringList({"Can't Find Jingles\\Missing.wav"}));

    // Recovery with Auto Recover off keeps the carts as they are.
    targets.captions[5] = "Old";
    station.write("carts.prg", "AUTO RECOVER=0\r\n\r\n\r\n");
    files.load_program(station.file("carts.prg"), ProgramListFiles::RecoverCarts);
    EXPECT_EQ(targets.captions[5], QStringLiteral("Old"));
}

TEST_F(ProgramFiles, CartFilesHoldNineLinesWithBlankCartsEmpty)
{
    targets.captions[0] = "Jingle";
    targets.entries[0] = "Jingles\\j1.wav";
    // A caption of blank in any case counts as an empty cart, so its stale entry is not written.
    targets.captions[8] = "blank";
    targets.entries[8] = "Jingles\\stale.wav";
    files.Save_program(station.file("c.prg"), ProgramListFiles::SaveCarts);
    EXPECT_EQ(station.read("c.prg"), "Jingles\\j1.wav\r\n" + QByteArray("\r\n").repeated(8));
}

TEST_F(ProgramFiles, TheFilesTabProgramsEachSelectedFileInOrder)
{
    targets.players[1] = {{"a", "A"}};
    // Position 0 puts the four files before A in the order given. The macro becomes a script row
    // built from the directory and name, the list becomes a program row, and only the two audio
    // files are probed.
    files.program_from_File_list(1, station.path() + "music", {"one.mp3", "news.mac", "show.prg", "two.wav"}, 0);
    EXPECT_EQ(targets.lines(1), QStringList({"one.mp3", "<<--Script-->>*Run Macro*Filename*" + station.path() + "music/news.mac*",
                                             "show.prg", "two.wav", "A"}));
    EXPECT_EQ(probed, QStringList({station.path() + "music/one.mp3", station.path() + "music/two.wav"}));
    // Three file tracks reach the target: both audio files and the program list, but not the
    // macro.
    ASSERT_EQ(targets.fileTracks.size(), 3);
    // The 5.4 fade out is 3 percent of the probed 180 seconds.
    EXPECT_NEAR(targets.fileTracks[0].fade_out, 5.4, 1e-9);
    EXPECT_EQ(targets.fileTracks[1].description, QStringLiteral("<<--Program-->>show.prg"));

    // Working off line nothing is measured.
    settings.edit([](PlayerSettingsValues& v) { v.off_line_check_box = true; });
    files.program_from_File_list(0, station.path() + "music/", {"three.mp3"});
    EXPECT_EQ(probed.size(), 2);
    EXPECT_EQ(targets.fileTracks.last().duration, 0);
}
