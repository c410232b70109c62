/*
 * Checks how Players takes a player from one track to the next on the fake engine. It covers the
 * next track starting at the cross-over with the top fading on a squared curve, breaks as stop
 * points, manual fades, the Next, Play, Pause and Stop buttons, mute, seeking, special rows
 * reaching the top and working offline. It also checks that each play reaches the played record
 * once. Time moves only through the fixture's tick(), 100 ms of clock and deck each, or in one
 * test by hand.
 */
#include "players_fixture.h"

#include "common/text_file.h"
#include "player/catalogue/catalogue.h"
#include "player/played/played_material.h"

#include <vector>

using zarvo::MediaPlayers;


class SequencingTest : public PlayersFixture
{
protected:
    // A (30 s, next track starts 5 s before its end) above B (30 s), timed and playing.
    void playAThenB(double fade_out = 5)
    {
        program(0, addSong(QStringLiteral("A"), 30, fade_out));
        program(0, addSong(QStringLiteral("B"), 30));
        // The recompute sets the cross-over time; without it the cross-over is 0 and A plays to
        // its very end, as a later test relies on.
        players.update_player_display_time(0);
        players.Play_button_Click(0);
    }
};

// One fade setting and the length the top's fade is expected to take under it.
struct CrossFadeCase
{
    // The Song_fade_time setting, in seconds, as text.
    const char* fadeTime;
    // A's fade_out: B starts this many seconds before A's end.
    double fadeOut;
    double fadeLength;  // seconds over which A fades once B starts
};

class CrossFadeTest : public SequencingTest, public ::testing::WithParamInterface<CrossFadeCase>
{
};

TEST_P(CrossFadeTest, NextTrackStartsAtTheCrossOverAndTheTopFadesOnTheShapedCurve)
{
    const auto c = GetParam();
    settings.edit([&](auto& v) { v.Song_fade_time = QString::fromLatin1(c.fadeTime); });
    playAThenB(c.fadeOut);
    // A is cued on deck 0 and B on the player's other deck before anything plays.
    ASSERT_EQ(at(0, 0).deck, 0);
    ASSERT_EQ(at(0, 1).deck, 1);

    ASSERT_GT(tickUntil([&] { return engine.deck(1).playing; }), 0);
    // A 30 s track with fade_out 5 crosses over at 25 s; the tick that starts B may land up to 0.1
    // s past it.
    const double crossAt = 30 - c.fadeOut;
    EXPECT_NEAR(engine.deck(0).position, crossAt, 0.1 + 1e-9);
    EXPECT_EQ(at(0, 1).status, QStringLiteral("Playing"));
    // fade_start holds the deck position at which A's fade began.
    const double fadeStart = at(0, 0).fade_start;
    EXPECT_NEAR(fadeStart, crossAt, 0.1 + 1e-9);

    // Halfway through the fade the shaped gain 1 - (1 - f)^2 gives -10000 * (e/L)^2.
    tickUntil([&] { return engine.deck(0).position >= fadeStart + c.fadeLength / 2; });
    // With L = 5 and e = 2.5, the expected level is -10000 * 0.25 = -2500, and the engine's level
    // must be within 2 of it.
    const double e = engine.deck(0).position - fadeStart;
    EXPECT_NEAR(engine.deck(0).volume, -10000 * (e / c.fadeLength) * (e / c.fadeLength), 2);

    // A goes on the tick its fade ends; B is then the top and plays on.
    double lastHeard = 0;
    ASSERT_GT(tickUntil([&] {
                  if (players.listLength(0) == 2)
                      lastHeard = engine.deck(0).position;
                  return players.listLength(0) == 1;
              }),
              0);
    // A goes on the first tick at or past fadeStart + L, so its last heard position lies within
    // one tick before that.
    EXPECT_GE(lastHeard + 0.1 + 1e-9, fadeStart + c.fadeLength);
    EXPECT_LT(lastHeard, fadeStart + c.fadeLength);
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
    EXPECT_EQ(at(0, 0).deck, 1);
    EXPECT_TRUE(engine.deck(1).playing);
    EXPECT_FALSE(engine.deck(0).playing);
}

INSTANTIATE_TEST_SUITE_P(Fades, CrossFadeTest,
                         ::testing::Values(CrossFadeCase{"5", 5, 5},    // fade fills the last 5 s
                                           CrossFadeCase{"3", 5, 3},    // shorter fade ends early
                                           CrossFadeCase{"8", 5, 5}));  // longer fade: over the last 5 s

TEST_F(SequencingTest, WithoutVolumeControlTheFadeIsInaudibleAndTheTrackEndsAtItsEnd)
{
    settings.edit([](auto& v) {
        v.Use_volume = false;
        v.Song_fade_time = QStringLiteral("2");
    });
    playAThenB(5);
    ASSERT_GT(tickUntil([&] { return engine.deck(1).playing; }), 0);
    int lowest = 0;
    double lastHeard = 0;
    tickUntil([&] {
        // Without volume control the level stays at 0 throughout.
        lowest = std::min(lowest, engine.deck(0).volume);
        if (players.listLength(0) == 2)
            lastHeard = engine.deck(0).position;
        return players.listLength(0) == 1;
    });
    EXPECT_EQ(lowest, 0);
    // It went on the tick its deck reached the end, not when the 2 s fade would have ended.
    EXPECT_NEAR(lastHeard, 29.9, 1e-6);
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
}

TEST_F(SequencingTest, ABreakIsAStopPoint)
{
    program(0, addSong(QStringLiteral("A"), 10));
    // Entry 1 is the fixture's break row, put in under A by the break button.
    players.setLink_song(QStringLiteral("1"));
    players.Break_button_Click(0);
    program(0, addSong(QStringLiteral("B"), 10));
    EXPECT_EQ(players.Link_song(), QString::number(3));  // the break button gives Link_song back
    players.Play_button_Click(0);

    // A and the break both go; B stays paused at the top, and its deck is never told to play.
    tickUntil([&] { return players.listLength(0) == 1; });
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
    tick(20);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Paused"));
    EXPECT_EQ(engine.deck(at(0, 0).deck).playCalls, 0);

    // Only a new Play starts B.
    players.Play_button_Click(0);
    EXPECT_TRUE(engine.deck(at(0, 0).deck).playing);
}

TEST_F(SequencingTest, AManualFadeRunsIntoTheNextTrackWhenItsRemainingTimeReachesTheCrossOver)
{
    playAThenB();
    // 50 ticks are 5 s into A's 30 s.
    tick(50);
    players.Fade_out_track_Click(0);  // 5 s fade from 5 s in: 5 s remain, the cross-over time
    tick();
    EXPECT_TRUE(engine.deck(1).playing);
    tickUntil([&] { return players.listLength(0) == 1; }, 60);
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
}

TEST_F(SequencingTest, NextOnAPausedTopRemovesItWithoutPlaying)
{
    program(0, addSong(QStringLiteral("A"), 30));
    program(0, addSong(QStringLiteral("B"), 30));
    // A paused top goes without any deck being told to play, and B stays paused.
    players.Next_Track_button_Click(0);
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
    EXPECT_EQ(engine.deck(0).playCalls + engine.deck(1).playCalls, 0);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Paused"));
}

TEST_F(SequencingTest, NextOnAPlayingTopEndsItAndStartsTheNext)
{
    playAThenB();
    tick(30);
    // Next ends A on deck 0 and starts B on deck 1 at once, 3 s into A.
    players.Next_Track_button_Click(0);
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Playing"));
    EXPECT_TRUE(engine.deck(1).playing);
    EXPECT_FALSE(engine.deck(0).playing);
}

TEST_F(SequencingTest, PlayOnAPlayingPlayerStartsTheSecondTrackUnlessAutoStart)
{
    playAThenB();
    tick();
    // With auto-start set for 11:00, an hour ahead of the clock, Play leaves B alone.
    players.setAutoStart(0, true, clock.now().date(), QTime(11, 0));
    players.Play_button_Click(0);
    EXPECT_FALSE(engine.deck(1).playing);

    players.setAutoStart(0, false, clock.now().date(), QTime(11, 0));
    // With auto-start off, Play on a playing player starts B while A plays on.
    players.Play_button_Click(0);
    EXPECT_TRUE(engine.deck(1).playing);
    EXPECT_TRUE(engine.deck(0).playing);
    EXPECT_EQ(at(0, 1).status, QStringLiteral("Playing"));
}

TEST_F(SequencingTest, PlayDuringAFadeCancelsItAndTheVolumeComesBack)
{
    // A long fade, so its remaining time stays above the cross-over time.
    settings.edit([](auto& v) { v.Song_fade_time = QStringLiteral("20"); });
    playAThenB();
    tick(5);
    // Starts a 20 s fade 0.5 s into A; a second later the level is already below 0.
    players.fade_out_song_function(0);
    tick(10);
    ASSERT_LT(engine.deck(0).volume, 0);
    players.Play_button_Click(0);
    // Play cancels the fade by zeroing fade_start and does not start B; the level comes back on
    // the next tick.
    EXPECT_EQ(at(0, 0).fade_start, 0);
    EXPECT_FALSE(engine.deck(1).playing);
    tick();
    EXPECT_EQ(engine.deck(0).volume, 0);
}

TEST_F(SequencingTest, PauseKeepsThePositionAndStopRewinds)
{
    playAThenB();
    tick(20);
    players.Pause_button_Click(0);
    const double kept = engine.deck(0).position;
    // 20 ticks make about 2 s; the check only needs clear progress.
    EXPECT_GT(kept, 1.5);
    tick(10);
    EXPECT_EQ(engine.deck(0).position, kept);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Paused"));

    players.Stop_button_Click(0);
    // Stop rewinds the deck to 0 and restores the full 30 s remaining.
    EXPECT_EQ(engine.deck(0).position, 0);
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Stopped"));
    EXPECT_EQ(at(0, 0).remaining, 30);
    players.Play_button_Click(0);
    tick(10);
    // Ten ticks after Play put the deck 1 s from the start.
    EXPECT_NEAR(engine.deck(0).position, 1.0, 1e-9);
}

// What the operator does to Player 1 two seconds into A, before it plays on to B.
struct InterruptionCase
{
    const char* name;
    // Player button methods pressed in turn on player 0, each followed by 1 s of ticks.
    std::vector<void (zarvo::Players::*)(int)> buttons;
    QStringList played;  // the played list afterwards, file texts
};

class PlayedOnceTest : public SequencingTest, public ::testing::WithParamInterface<InterruptionCase>
{
};

TEST_P(PlayedOnceTest, ThePlayedListHoldsEachPlayOnce)
{
    const InterruptionCase& c = GetParam();
    zarvo::Catalogue catalogue;
    // The played record lives in the station directory, is timed by the station clock and uses a
    // catalogue local to the test.
    zarvo::PlayedMaterial played({settings, errorLog, station.path(), [this] { return stationClock.now(); },
                                  [&catalogue]() -> zarvo::Catalogue& { return catalogue; }});
    // Each start the players report is passed on to the played record.
    players.hooks().writeToPlayedFile = [&](const zarvo::PlayedStart& s) {
        played.write_to_played_file(s.relative_path, s.catalog_no, s.spons_ad, s.length);
    };
    playAThenB();
    tick(20);
    for (auto button : c.buttons) {
        (players.*button)(0);
        tick(10);
    }
    // Runs until A has gone and only B is listed.
    ASSERT_GT(tickUntil([&] { return players.listLength(0) == 1; }), 0);
    QStringList files;
    for (const zarvo::PlayedRow& row : played.played_songs_list().rows())
        files << row.file;
    EXPECT_EQ(files, c.played);
    // Each log line holds the file after its first '='; a missing log reads as no lines.
    const QStringList logLines = zarvo::readTextLines(station.file(zarvo::PlayedMaterial::kPlayedLogName)).value_or(QStringList{});
    QStringList loggedFiles;
    for (const QString& line : logLines)
        loggedFiles << line.section(QLatin1Char('='), 1);
    EXPECT_EQ(loggedFiles, c.played);
}

// Relative paths as addSong stores them, with a backslash.
const QString kA = QStringLiteral("music\\A.wav");
const QString kB = QStringLiteral("music\\B.wav");

// Each case is named by its name field; pausing, however often, keeps the one play of A.
INSTANTIATE_TEST_SUITE_P(
    PauseAndResume, PlayedOnceTest,
    ::testing::Values(
        InterruptionCase{"nothing", {}, {kA, kB}},
        InterruptionCase{"pause_play", {&zarvo::Players::Pause_button_Click, &zarvo::Players::Play_button_Click}, {kA, kB}},
        InterruptionCase{"pause_pause_play",
                         {&zarvo::Players::Pause_button_Click, &zarvo::Players::Pause_button_Click,
                          &zarvo::Players::Play_button_Click},
                         {kA, kB}},
        // Stopped and started again is a new play from the top.
        InterruptionCase{"stop_play", {&zarvo::Players::Stop_button_Click, &zarvo::Players::Play_button_Click},
                         {kA, kA, kB}},
        InterruptionCase{"pause_stop_play",
                         {&zarvo::Players::Pause_button_Click, &zarvo::Players::Stop_button_Click,
                          &zarvo::Players::Play_button_Click},
                         {kA, kA, kB}}),
    [](const ::testing::TestParamInfo<InterruptionCase>& info) { return std::string(info.param.name); });

TEST_F(SequencingTest, TheDeckEndingWhilePlayingFinishesTheTrack)
{
    program(0, addSong(QStringLiteral("A"), 3));
    program(0, addSong(QStringLiteral("B"), 3));
    // No timing recompute yet: the cross-over time is 0, so A runs to its very end.
    players.Play_button_Click(0);
    // 31 ticks of 0.1 s take the 3 s deck past its end; only player 0 is updated, and no recompute
    // runs.
    for (int i = 0; i < 31; ++i) {
        clock.advanceMs(100);
        engine.advance(0.1);
        players.quick_update(0);
    }
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("B")});
    EXPECT_TRUE(engine.deck(1).playing);
}

TEST_F(SequencingTest, MuteSilencesBothDecksAndGivesTheirLevelsBack)
{
    const int a = addSong(QStringLiteral("A"), 30);
    // A's volume of 50 is set on its catalogue entry before it is programmed, and its deck then
    // gets -5000.
    entries.back().volume = 50;
    program(0, a);
    program(0, addSong(QStringLiteral("B"), 30));
    ASSERT_EQ(engine.deck(0).volume, -5000);
    players.Mute_player_Click(0, true);
    EXPECT_EQ(engine.deck(0).volume, -10000);
    EXPECT_EQ(engine.deck(1).volume, -10000);
    // Unmuting gives each deck its own level: -5000 for A and 0 for B, whose entry volume was left
    // alone.
    players.Mute_player_Click(0, false);
    EXPECT_EQ(engine.deck(0).volume, -5000);
    EXPECT_EQ(engine.deck(1).volume, 0);
}

TEST_F(SequencingTest, SeekingMovesTheTrackAndItsRemainingTime)
{
    playAThenB();
    players.progressbar1_Scroll(0, 12.5);
    // Scrolling to 12.5 s seeks the deck and sets the track's position, so remaining becomes 30 -
    // 12.5 = 17.5.
    EXPECT_EQ(engine.deck(0).position, 12.5);
    EXPECT_EQ(at(0, 0).position, 12.5);
    EXPECT_EQ(at(0, 0).remaining, 17.5);
}

TEST_F(SequencingTest, SpecialRowsAreRemovedAndHandedOnWhenTheyReachTheTop)
{
    QString macro;
    QStringList programs;
    players.hooks().runMacroCommand = [&](const QString& command) { macro = command; };
    // Records the player, position and file of each program row handed on.
    players.hooks().loadProgramFile = [&](int player, int position, const QString& file) {
        programs << QStringLiteral("%1/%2/%3").arg(player).arg(position).arg(file);
    };
    program(1, addSpecial(QStringLiteral("<<--Script-->>*Play*Player 1*")));
    program(1, addSpecial(QStringLiteral("<<--Program-->>show.prg")));
    program(1, addSong(QStringLiteral("C"), 10));
    // On one tick both special rows at the top are handled and removed. The script's command runs,
    // and the program row goes to loadProgramFile for player 1 at position 1, with its directory
    // and text as the file.
    tick();
    EXPECT_EQ(macro, QStringLiteral("*Play*Player 1*"));
    EXPECT_EQ(programs, QStringList{QStringLiteral("1/1/") + station.path() + QStringLiteral("<<--Program-->>show.prg")});
    EXPECT_EQ(descriptions(1), QStringList{QStringLiteral("C")});
}

TEST_F(SequencingTest, WorkingOfflineLeavesTheDecksAlone)
{
    settings.edit([](auto& v) { v.off_line_check_box = true; });
    program(0, addSong(QStringLiteral("A"), 30));
    // Offline, a programmed track gets no deck (-1).
    EXPECT_EQ(at(0, 0).deck, -1);
    players.Play_button_Click(0);
    tick(5);
    // Play and five ticks neither tell deck 0 to play nor remove A.
    EXPECT_EQ(engine.deck(0).playCalls, 0);
    EXPECT_EQ(descriptions(0), QStringList{QStringLiteral("A")});
}

TEST_F(SequencingTest, PlayedStartsAreRecordedOncePerStart)
{
    QStringList played;
    players.hooks().writeToPlayedFile = [&](const zarvo::PlayedStart& s) {
        // Each start records its relative path and length, so the list below shows each track once
        // with its 30 s.
        played << s.relative_path + QStringLiteral("/") + QString::number(s.length);
    };
    playAThenB();
    tickUntil([&] { return players.listLength(0) == 1; });
    EXPECT_EQ(played, (QStringList{QStringLiteral("music\\A.wav/30"), QStringLiteral("music\\B.wav/30")}));
}

TEST_F(SequencingTest, PlayAfterPauseGoesOnWithThePlayAndAfterStopBeginsANewOne)
{
    QStringList played;
    players.hooks().writeToPlayedFile = [&](const zarvo::PlayedStart& s) { played << s.relative_path; };
    playAThenB();
    tick(10);
    // Paused and played on twice: still the one play of A.
    for (int pause = 0; pause < 2; ++pause) {
        // Each Pause then Play continues the same play, so nothing new is written.
        players.Pause_button_Click(0);
        tick(3);
        players.Play_button_Click(0);
        tick(3);
    }
    EXPECT_EQ(played, QStringList{QStringLiteral("music\\A.wav")});
    // Rewound by Stop, A is heard from its start again: a new play.
    players.Stop_button_Click(0);
    players.Play_button_Click(0);
    tick(3);
    EXPECT_EQ(played, (QStringList{QStringLiteral("music\\A.wav"), QStringLiteral("music\\A.wav")}));
    // The next track, cued under a paused top, is recorded when it starts.
    tickUntil([&] { return players.listLength(0) == 1; });
    EXPECT_EQ(played, (QStringList{QStringLiteral("music\\A.wav"), QStringLiteral("music\\A.wav"),
                                   QStringLiteral("music\\B.wav")}));
}
