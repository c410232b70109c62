/*
 * Checks how the players turn a programmed list into times: each row's start_time in seconds from
 * now, the end-of-list clock and duration, the start, remaining and status text of each row, the
 * row colours, and the talk-time box. The expected clock strings count from 10:00:00, and tick()
 * moves that clock on. Each timing test programmes tracks, calls update_player_display_time to
 * walk down the list, then reads at(), state() and rowView(). The talk-time cases skip the fixture
 * and call computeTalkTime on two standalone PlayerTrack values.
 */
#include "players_fixture.h"

#include "player/players/talk_time.h"

class TimingTest : public PlayersFixture
{
protected:
    // Three 180 s tracks whose next track starts 5 s before their end.
    void threeTracks()
    {
        for (const char* name : {"A", "B", "C"})
            program(0, addSong(QString::fromLatin1(name), 180, 5));
    }
};

TEST_F(TimingTest, StartOffsetsEndAndRemainOfThreeTracks)
{
    threeTracks();
    players.Play_button_Click(0);
    tick(600);  // A has played 60 s
    players.update_player_display_time(0);
    // Walk from the top: A has 180 - 60 = 120 s left and B starts 5 s before that, 115. Each later
    // row adds its 180 s less its own 5 s cross-over, so B gives 115 + 175 = 290.
    EXPECT_EQ(at(0, 0).start_time, 115);
    EXPECT_EQ(at(0, 1).start_time, 290);
    EXPECT_EQ(at(0, 2).start_time, 470);
    // C is the last row, so it has no cross-over and its value is 290 + 180 = 470.
    EXPECT_EQ(at(0, 2).cross_time, 0);
    const auto& st = players.state(0);
    EXPECT_EQ(st.End_tracks_time, QStringLiteral("10:08:50"));  // 10:01:00 + 470 s
    EXPECT_EQ(st.End_tracks_date, QStringLiteral("14/03/26"));
    // The same 470 s, written as a duration.
    EXPECT_EQ(st.Track_end_time, QStringLiteral("00:07:50"));

    // Rows: the second starts at now + 290 - 180.
    EXPECT_EQ(players.rowView(1).startTime, QStringLiteral("10:02:50"));
    // Remaining is 180 - 60 = 120 s.
    EXPECT_EQ(players.rowView(0).remaining, QStringLiteral("00:02:00"));
    EXPECT_EQ(players.rowView(0).status, QStringLiteral("Playing"));
}

TEST_F(TimingTest, TheTimeShiftMovesEveryClockTime)
{
    settings.edit([](auto& v) { v.Time_shift = QStringLiteral("-60"); });
    threeTracks();
    // Nothing is playing, so the walk gives 175, 350 and 530 s, and the shift moves the clock that
    // the rows count from.
    players.update_player_display_time(0);
    EXPECT_EQ(players.state(0).End_tracks_time, QStringLiteral("10:07:50"));  // 10:00 - 60 s + 530 s
    EXPECT_EQ(players.rowView(1).startTime, QStringLiteral("10:01:50"));  // 09:59 + 350 - 180
}

TEST_F(TimingTest, ABreakAtPosition2EndsTheWalk)
{
    program(0, addSong(QStringLiteral("A"), 180, 5));
    program(0, addSong(QStringLiteral("B"), 180, 5));
    players.Break_button_Click(0);
    program(0, addSong(QStringLiteral("C"), 180, 5));
    players.update_player_display_time(0);
    // B's 350 = 175 + 175 is where the walk stops, so the total is 350 s. The break row and C
    // below it get no time.
    EXPECT_EQ(at(0, 1).start_time, 350);
    EXPECT_EQ(players.state(0).Track_end_time, QStringLiteral("00:05:50"));
    EXPECT_EQ(at(0, 2).start_time, zarvo::kStartTimeNotComputed);
    EXPECT_EQ(at(0, 3).start_time, zarvo::kStartTimeNotComputed);
    EXPECT_EQ(players.rowView(2).startTime, QStringLiteral("--:--:--"));
    EXPECT_EQ(players.rowView(3).startTime, QStringLiteral("--:--:--"));
}

TEST_F(TimingTest, AutoStartShowsTheAutoStartTimeWhileThePlayerIsStopped)
{
    threeTracks();
    players.setAutoStart(0, true, QDate(2026, 3, 14), QTime(11, 30, 0));
    players.update_player_display_time(0);
    // While the player is stopped and auto-start is on, the rows count from the auto-start time
    // instead of from now.
    EXPECT_EQ(players.rowView(0).startTime, QStringLiteral("11:30:00"));
    EXPECT_EQ(players.rowView(1).startTime, QStringLiteral("11:32:50"));  // + 350 - 180 s
    players.Play_button_Click(0);
    tick();
    players.update_player_display_time(0);
    // Playing, the rows count from now again: the top's start less its cross-over.
    EXPECT_EQ(players.rowView(0).startTime, QStringLiteral("09:59:55"));
}

TEST_F(TimingTest, RowColoursFollowTheStatus)
{
    // Row 0 is the cued top and is Paused, row 2 is only Loaded, and row 5 lies past the three
    // tracks.
    colours.Paused_colour = 0x111111;
    colours.playing_colour = 0x222222;
    colours.Stopped_colour = 0x333333;
    threeTracks();
    EXPECT_EQ(players.rowView(0).backColour, 0x111111);
    EXPECT_EQ(players.rowView(2).backColour, 0x123456);  // "Loaded": the track's own
    EXPECT_EQ(players.rowView(2).textColour, 0x654321);
    players.Play_button_Click(0);
    EXPECT_EQ(players.rowView(0).backColour, 0x222222);
    players.Stop_button_Click(0);
    EXPECT_EQ(players.rowView(0).backColour, 0x333333);
    // An empty row takes the normal colour.
    EXPECT_EQ(players.rowView(5).backColour, qint32(colours.Normal_colour));
}

TEST_F(TimingTest, RowsOfHighSlotNumbersAreDrawn)
{
    // Fill the table past 32001 slots so the next track lands high.
    for (int slot = 0; slot < 40000; ++slot)
        tracks[slot].status = QStringLiteral("Loaded");
    // Slots 0 to 39999 are taken, so the new track gets slot 40000, the lowest free one.
    program(0, addSong(QStringLiteral("High"), 30));
    ASSERT_EQ(players.slotAt(0, 0), 40000);
    EXPECT_EQ(players.rowView(0).description, QStringLiteral("High"));
}

// One talk-time case: the playing track's talk-in, talk-out, position, remaining and fade-out in
// seconds, whether a next track follows and its talk-in, the playing track's status, and the
// expected text and box size.
struct TalkCase
{
    const char* name;
    double talkIn, talkOut, position, remaining, fadeOut;
    bool withNext;
    double nextTalkIn;
    const char* status;
    const char* text;
    zarvo::TalkBoxSize size;
};

class TalkTimeTest : public ::testing::TestWithParam<TalkCase>
{
};

TEST_P(TalkTimeTest, ShowsTheTalkTime)
{
    const auto c = GetParam();
    zarvo::PlayerTrack t0;
    t0.description = QStringLiteral("A");
    t0.talk_in = c.talkIn;
    t0.talk_out = c.talkOut;
    t0.position = c.position;
    t0.remaining = c.remaining;
    t0.fade_out = c.fadeOut;
    t0.status = QString::fromLatin1(c.status);
    zarvo::PlayerTrack t1;
    t1.description = QStringLiteral("B");
    t1.talk_in = c.nextTalkIn;
    // Every case passes false for the flag and Normal as the current size. Only the status differs
    // between intro and introPaused, and Paused is what enlarges the box.
    const auto talk = zarvo::computeTalkTime(&t0, c.withNext ? &t1 : nullptr, false, zarvo::TalkBoxSize::Normal);
    EXPECT_TRUE(talk.written);
    EXPECT_EQ(talk.text, QString::fromLatin1(c.text));
    EXPECT_EQ(talk.size, c.size);
}

using zarvo::TalkBoxSize;
// In intro, 4 s into a 12 s talk-in leaves 12 - 4 = 8 s. In countdown, past the talk-in, 150 - 20
// = 130 s to the talk-out point shows as -00:02:10. lastTrack differs from overNextIntro only in
// having no next track.
INSTANTIATE_TEST_SUITE_P(
    Cases, TalkTimeTest,
    ::testing::Values(
        TalkCase{"intro", 12, 20, 4, 176, 5, true, 8, "Playing", "00:08", TalkBoxSize::Normal},
        TalkCase{"introPaused", 12, 20, 4, 176, 5, true, 8, "Paused", "00:08", TalkBoxSize::Enlarged},
        TalkCase{"countdown", 12, 20, 30, 150, 5, true, 8, "Playing", "-00:02:10", TalkBoxSize::Normal},
        // Past the talk-out point, 15 s remain: gap 20 + 8 - 5 = 23, out 5 -> 18.
        TalkCase{"overNextIntro", 12, 20, 165, 15, 5, true, 8, "Playing", "00:18", TalkBoxSize::Normal},
        TalkCase{"noGap", 0, 2, 178, 1, 5, true, 0, "Playing", "00:00", TalkBoxSize::Normal},
        TalkCase{"lastTrack", 12, 20, 165, 15, 5, false, 0, "Playing", "00:05", TalkBoxSize::Normal}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TalkBox, EnlargedBeforeABreakAndReducedWhenNothingIsCued)
{
    zarvo::PlayerTrack t0;
    t0.description = QStringLiteral("A");
    t0.talk_out = 20;
    t0.remaining = 10;
    t0.status = QStringLiteral("Playing");
    zarvo::PlayerTrack brk;
    brk.description = QStringLiteral("<<--Break-->>");
    // A next row described as <<--Break-->> enlarges the box.
    EXPECT_EQ(zarvo::computeTalkTime(&t0, &brk, false, TalkBoxSize::Normal).size, TalkBoxSize::Enlarged);
    // With nothing playing and nothing cued, nothing is written and the box comes back Reduced
    // whatever its previous size. With the flag set it comes back Normal instead.
    const auto none = zarvo::computeTalkTime(nullptr, nullptr, false, TalkBoxSize::Enlarged);
    EXPECT_EQ(none.size, TalkBoxSize::Reduced);
    EXPECT_FALSE(none.written);
    EXPECT_EQ(zarvo::computeTalkTime(nullptr, nullptr, true, TalkBoxSize::Enlarged).size, TalkBoxSize::Normal);
}
