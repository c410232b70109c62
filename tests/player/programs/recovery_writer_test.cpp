#include "../players/players_fixture.h"

#include "common/text_file.h"
#include "player/catalogue/catalogue.h"
#include "player/players/players_program_list.h"
#include "player/players/program_list_files.h"
#include "player/players/program_list_target.h"
#include "player/players/recovery_writer.h"

#include <QDir>

using namespace zarvo;

namespace {

// Nine carts that hold just a name each.
class NamedCarts : public ProgramListCarts
{
public:
    QString cartCaption(int cart) const override { return names[size_t(cart)].isEmpty() ? "Blank" : "Cart"; }
    QString cartEntryText(int cart) const override { return names[size_t(cart)]; }
    void Empty_cart(int cart) override { names[size_t(cart)].clear(); }
    void programCart(int, int) override {}
    std::array<QString, 9> names;
};

// Both players over the fake engine with their recovery files in the station, written
// by a RecoveryWriter that the test ticks after each player tick.
class RecoveryWriterTest : public PlayersFixture
{
protected:
    RecoveryWriterTest()
    {
        lists.setPlayers(&playerLists);
        lists.setCarts(&carts);
        lists.setAuto_recover(true);
        a = addSong(QStringLiteral("a"), 100, 5);
        b = addSong(QStringLiteral("b"), 100, 5);
    }

    void tickBoth(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            tick();
            writer.tick();
        }
    }
    QStringList lines(const QString& name) const
    {
        return readTextLines(station.file(name)).value_or(QStringList{"<none>"});
    }
    QStringList positionLines() const { return lines(playing_positions_file::kFileName); }

    Catalogue catalogue;
    NamedCarts carts;
    PlayersProgramList playerLists{players};
    ProgramListFiles lists{{errorLog, errors, settings, [this]() -> const Catalogue& { return catalogue; },
                            station.path()}};
    RecoveryWriter writer{{errorLog, lists, players, clock, station.path()}};
    int a = 0, b = 0;
};

TEST_F(RecoveryWriterTest, EachRecoveryFileIsRewrittenOnTheTickAfterWhatItHoldsChanged)
{
    program(0, a);
    tickBoth();
    EXPECT_FALSE(station.exists(ProgramListFiles::kPlayer1File)) << "written before the files were read back";

    // What the players hold when the writer starts came from the files: nothing to write.
    writer.start();
    tickBoth(3);
    for (const QString& name : {ProgramListFiles::kPlayer1File, ProgramListFiles::kPlayer2File,
                                ProgramListFiles::kCartsFile, playing_positions_file::kFileName})
        EXPECT_FALSE(station.exists(name)) << name.toStdString();

    // A burst of edits between two ticks: one file with the end result.
    program(1, b);
    program(1, a);
    players.Delete_track(1, 1);
    tickBoth();
    EXPECT_EQ(lines(ProgramListFiles::kPlayer2File), (QStringList{"AUTO RECOVER=1", "music\\b.wav"}));
    EXPECT_FALSE(station.exists(ProgramListFiles::kPlayer1File));

    // A track that starts changes the file (it now presses Play again on recovery),
    // and so does one that ends.
    players.Play_button_click_run(0);
    tickBoth();
    EXPECT_EQ(lines(ProgramListFiles::kPlayer1File),
              (QStringList{"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*", "music\\a.wav"}));
    QFile::remove(station.file(ProgramListFiles::kPlayer1File));
    tickBoth(5);
    EXPECT_FALSE(station.exists(ProgramListFiles::kPlayer1File)) << "rewritten without a change";
    players.Next_Track_button_Click(0);
    tickBoth();
    EXPECT_EQ(lines(ProgramListFiles::kPlayer1File), QStringList{"AUTO RECOVER=1"});

    carts.names[2] = QStringLiteral("Jingles\\j.wav");
    tickBoth();
    EXPECT_EQ(lines(ProgramListFiles::kCartsFile),
              (QStringList{"AUTO RECOVER=1", "", "", "Jingles\\j.wav", "", "", "", "", "", ""}));
}

TEST_F(RecoveryWriterTest, PlayingPositionsAreWrittenWhenTheTracksChangeAndEveryHalfSecond)
{
    station.write(playing_positions_file::kFileName, "PLAYER 2 TOP=30,music\\b.wav\r\n");
    program(0, a);
    program(0, b);
    writer.start();
    // The last run's positions are replaced at once: nothing plays now.
    tickBoth();
    EXPECT_TRUE(station.exists(playing_positions_file::kFileName));
    EXPECT_TRUE(positionLines().isEmpty()) << positionLines().join('|').toStdString();

    players.Play_button_click_run(0);
    tickBoth();
    EXPECT_EQ(positionLines(), QStringList{"PLAYER 1 TOP=.1,music\\a.wav"});
    tickBoth(4);
    EXPECT_EQ(positionLines(), QStringList{"PLAYER 1 TOP=.1,music\\a.wav"});
    tickBoth();
    EXPECT_EQ(positionLines(), QStringList{"PLAYER 1 TOP=.6,music\\a.wav"});

    // Both tracks while they overlap, at once when the second starts.
    players.progressbar1_Scroll(0, 94.5);
    ASSERT_GT(tickUntil([&] {
                  writer.tick();
                  return at(0, 1).status == TrackStatus::Playing;
              }),
              0);
    const QStringList overlap = positionLines();
    ASSERT_EQ(overlap.size(), 2) << overlap.join('|').toStdString();
    EXPECT_TRUE(overlap[0].startsWith("PLAYER 1 TOP=95")) << overlap[0].toStdString();
    EXPECT_EQ(overlap[1], "PLAYER 1 NEXT=0,music\\b.wav");

    // Nothing is written for a player that stopped, nor while "Auto Recover" is off.
    players.Stop_button_Click(0);
    tickBoth();
    EXPECT_TRUE(positionLines().isEmpty());
    lists.setAuto_recover(false);
    players.Play_button_click_run(0);
    tickBoth(10);
    EXPECT_TRUE(positionLines().isEmpty());
}

TEST_F(RecoveryWriterTest, APositionsFileThatCannotBeWrittenIsLoggedOncePerSpell)
{
    QDir(station.path()).mkdir(playing_positions_file::kFileName);
    program(0, a);
    writer.start();
    players.Play_button_click_run(0);
    tickBoth(20);
    const QStringList log = lines(QStringLiteral("Errors Encountered.txt"));
    ASSERT_EQ(log.size(), 1) << log.join('|').toStdString();
    EXPECT_TRUE(log[0].contains("Sub save_playing_positions()")) << log[0].toStdString();
}

} // namespace
