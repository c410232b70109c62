#include "players_fixture.h"

#include "player/players/program_list_file.h"
#include "player/players/restart_positions.h"

using namespace zarvo;

namespace {

// Both players as a restart finds them: the recovered rows are in, and the positions
// the playing tracks had reached are handed to RestartPositions. The script rows press
// Play; every recorded start is kept.
class RestartPositionsTest : public PlayersFixture
{
protected:
    RestartPositionsTest()
    {
        a = addSong(QStringLiteral("a"), 100, 5);
        b = addSong(QStringLiteral("b"), 100, 5);
        c = addSong(QStringLiteral("c"), 100, 5);
        players.hooks().restartPosition = [this](int player, int slot) { return restart.take(player, slot); };
        players.hooks().writeToPlayedFile = [this](const PlayedStart& start) { recorded << start.relative_path; };
        players.hooks().runMacroCommand = [this](const QString& command) {
            for (int player = 0; player < 2; ++player)
                if (command == QStringLiteral("*Play*Player %1*").arg(player + 1))
                    players.Play_button_click_run(player);
        };
    }

    // The rows a recovery file of a playing player puts back: its "Play" script row,
    // then the songs.
    void recover(int player, const QList<int>& songs, bool wasPlaying = true)
    {
        if (wasPlaying)
            players.Program_Track_Auto(player, -1, QString(), QString(), program_list_file::playAgainRow(player));
        for (int song : songs)
            program(player, song);
    }
    void clearBoth()
    {
        for (int player = 0; player < 2; ++player)
            while (players.listLength(player) > 0)
                players.Delete_track(player, 0);
        recorded.clear();
    }
    double deckPosition(int player, int position) const { return engine.deck(at(player, position).deck).position; }

    static PlayingPosition saved(int player, int position, const char* song, double seconds)
    {
        return {player, position, QStringLiteral("music\\") + QLatin1String(song) + QStringLiteral(".wav"), seconds};
    }

    RestartPositions restart{players};
    QStringList recorded;
    int a = 0, b = 0, c = 0;
};

TEST_F(RestartPositionsTest, PlayingTracksPickUpWhereTheyWereAndAreNotRecordedAgain)
{
    recover(0, {a, b, c});
    recover(1, {c});
    restart.restore({saved(0, 0, "a", 45.5), saved(0, 1, "b", 2.25), saved(1, 0, "c", 80)});

    // The track under the script row is on its deck already: it stands at its place,
    // and the times the player shows count from there.
    EXPECT_EQ(deckPosition(0, 1), 45.5);
    EXPECT_EQ(at(0, 1).position, 45.5);
    EXPECT_EQ(at(0, 1).remaining, 54.5);
    EXPECT_EQ(deckPosition(1, 1), 80);

    tick();  // the script rows press Play
    EXPECT_EQ(descriptions(0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(at(0, 0).status, TrackStatus::Playing);
    EXPECT_EQ(deckPosition(0, 0), 45.5);
    EXPECT_EQ(at(1, 0).status, TrackStatus::Playing);
    EXPECT_EQ(deckPosition(1, 0), 80);
    EXPECT_TRUE(recorded.isEmpty()) << recorded.join('|').toStdString();

    // The track that overlapped it when the station stopped starts, at its cross-over,
    // where it was too.
    ASSERT_GT(tickUntil([&] { return at(0, 1).status == TrackStatus::Playing; }), 0);
    EXPECT_EQ(deckPosition(0, 1), 2.25);
    EXPECT_TRUE(recorded.isEmpty()) << recorded.join('|').toStdString();

    // What follows them starts from its beginning and is recorded as ever.
    ASSERT_GT(tickUntil([&] { return !recorded.isEmpty(); }), 0);
    EXPECT_EQ(recorded, QStringList{"music\\c.wav"});
    ASSERT_EQ(descriptions(0), (QStringList{"b", "c"}));
    EXPECT_EQ(deckPosition(0, 1), 0);
    EXPECT_FALSE(restart.pending());
}

TEST_F(RestartPositionsTest, APositionOnlyGoesToTheSameTrackOfAPlayerThatWasPlaying)
{
    const struct {
        const char* name;
        bool wasPlaying;
        QList<PlayingPosition> positions;
    } cases[] = {
        {"no Play row: the player was not playing", false, {saved(0, 0, "a", 30)}},
        {"another track at the top", true, {saved(0, 0, "b", 30)}},
        {"the other player's position", true, {saved(1, 0, "a", 30)}},
        {"the top's position for the next row", true, {saved(0, 1, "a", 30)}},
    };
    for (const auto& c : cases) {
        clearBoth();
        recover(0, {a, b}, c.wasPlaying);
        restart.restore(c.positions);
        EXPECT_FALSE(restart.pending()) << c.name;
        if (!c.wasPlaying)
            players.Play_button_click_run(0);
        tick();
        EXPECT_EQ(at(0, 0).status, TrackStatus::Playing) << c.name;
        EXPECT_LT(deckPosition(0, 0), 1) << c.name;
        EXPECT_EQ(recorded, QStringList{"music\\a.wav"}) << c.name;
    }
}

TEST_F(RestartPositionsTest, APositionIsUsedOnceAndForgottenWithItsRowOrWhenThePlayerStops)
{
    // Used once: stopped and played again, the track starts from the top and counts.
    recover(0, {a, b});
    restart.restore({saved(0, 0, "a", 45.5), saved(0, 1, "b", 10)});
    tick();
    ASSERT_EQ(deckPosition(0, 0), 45.5);
    // Stopping the player that picked up forgets the rest of its positions.
    players.Stop_button_Click(0);
    EXPECT_FALSE(restart.pending());
    players.Play_button_click_run(0);
    EXPECT_EQ(deckPosition(0, 0), 0);
    EXPECT_EQ(recorded, QStringList{"music\\a.wav"});

    // A row that leaves the list takes its position with it, even when its slot goes
    // to the next row programmed.
    clearBoth();
    recover(0, {a, b});
    restart.restore({saved(0, 1, "b", 10)});
    const int slotOfB = players.slotAt(0, 2);
    players.Delete_track(0, 2);
    EXPECT_FALSE(restart.pending());
    program(0, b);
    ASSERT_EQ(players.slotAt(0, 2), slotOfB);
    tick();
    players.Play_button_click_run(0);  // a second Play starts the next track at once
    EXPECT_EQ(at(0, 1).status, TrackStatus::Playing);
    EXPECT_EQ(deckPosition(0, 1), 0);
    EXPECT_EQ(recorded, (QStringList{"music\\a.wav", "music\\b.wav"}));
}

} // namespace
