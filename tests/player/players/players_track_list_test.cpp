/*
 * Covers how tracks get into a player's list and move within and between players, along with the
 * slot table behind them. Programming copies a catalogue entry into the lowest free slot and cues
 * the first two rows onto decks 0 and 1. It reports missing, undecodable or over-limit files to
 * the error list, and writes undecodable ones to an error log file. Deleting, moving and clearing
 * are checked to keep the first two rows of each player cued and to free slots for reuse.
 * Scrolling, display rows, selection and the operator lock are checked through the same Players
 * object.
 */
#include "players_fixture.h"

class TrackListTest : public PlayersFixture
{
};

TEST_F(TrackListTest, ProgrammingCopiesTheEntryAndCuesTheFirstTwoTracks)
{
    // addSong gives A a 30 s length, fade-out 5, talk-in 7 and talk-out 9, and the top row must
    // carry all of them.
    const int a = addSong(QStringLiteral("A"), 30, 5, 7, 9);
    program(0, a);
    program(0, addSong(QStringLiteral("B"), 40));
    program(0, addSong(QStringLiteral("C"), 50));

    EXPECT_EQ(descriptions(0), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const auto& top = at(0, 0);
    EXPECT_EQ(top.catalog_no, QStringLiteral("CA"));
    EXPECT_EQ(top.fade_out, 5);
    EXPECT_EQ(top.talk_in, 7);
    EXPECT_EQ(top.talk_out, 9);
    EXPECT_EQ(top.colour, 0x123456);
    // After programming alone, the start time is still not computed.
    EXPECT_EQ(top.start_time, zarvo::kStartTimeNotComputed);
    // The first two rows are cued and Paused on decks 0 and 1. The third waits Loaded with deck
    // -1, and deck 0 holds A's file, paused.
    EXPECT_EQ(std::make_tuple(top.status, top.deck), std::make_tuple(QStringLiteral("Paused"), 0));
    EXPECT_EQ(std::make_tuple(at(0, 1).status, at(0, 1).deck), std::make_tuple(QStringLiteral("Paused"), 1));
    EXPECT_EQ(std::make_tuple(at(0, 2).status, at(0, 2).deck), std::make_tuple(QStringLiteral("Loaded"), -1));
    EXPECT_TRUE(engine.deck(0).file.endsWith(QStringLiteral("music/A.wav")));
    EXPECT_EQ(mediaPlayers.media_player_playstate(0), zarvo::MediaPlayers::StatePaused);
    // Slots follow programming order here: A has slot 0 and C has slot 2.
    EXPECT_EQ(players.slotAt(0, 0), 0);
    EXPECT_EQ(players.slotAt(0, 2), 2);
}

TEST_F(TrackListTest, ProgrammingAtAPositionInsertsThere)
{
    program(0, addSong(QStringLiteral("A"), 30));
    program(0, addSong(QStringLiteral("B"), 30));
    // Position 1 inserts C before B. Position 99 is past the end, so D is appended.
    program(0, addSong(QStringLiteral("C"), 30), 1);
    program(0, addSong(QStringLiteral("D"), 30), 99);
    EXPECT_EQ(descriptions(0),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")}));
    // Decks follow the new positions: C at 1 takes deck 1, and B, now third, has no deck.
    EXPECT_EQ(at(0, 1).deck, 1);
    EXPECT_EQ(at(0, 2).deck, -1);
}

TEST_F(TrackListTest, AMissingFileIsReportedAndNotAdded)
{
    const int a = addSong(QStringLiteral("A"), 30);
    // The catalogue entry stays, but its file is gone before programming.
    QFile::remove(station.file(QStringLiteral("music/A.wav")));
    program(0, a);
    EXPECT_EQ(players.listLength(0), 0);
    // The error list shows the relative path with backslashes, and the decoding-error log is not
    // written.
    EXPECT_EQ(errors.entries(), QStringList{QStringLiteral("Err Load music\\A.wav")});
    EXPECT_FALSE(station.exists(QStringLiteral("Errors Encountered.txt"))) << "a missing file is no decoding fault";
}

TEST_F(TrackListTest, AnEntryWithoutALengthTakesTheDecksAndIsRefusedOnlyWhenTheDeckMeasuresNothing)
{
    // A jingle under half a second: catalogued as "00:00:00", measured on programming.
    const int jingle = addSong(QStringLiteral("J"), 0.4);
    // A zero catalogue length makes programming measure the file on a deck. The jingle measures
    // 0.4 s and is kept; the broken file measures nothing and is refused.
    entries.back().duration = 0;
    // A file no decoder opens: nothing measures it.
    const int broken = addSong(QStringLiteral("X"), 0);
    entries.back().duration = 0;

    program(0, jingle);
    ASSERT_EQ(players.listLength(0), 1);
    EXPECT_DOUBLE_EQ(at(0, 0).duration, 0.4);
    program(0, broken);
    EXPECT_EQ(players.listLength(0), 1);
    EXPECT_EQ(errors.entries(), QStringList{QStringLiteral("Err Load music\\X.wav")});
    // The file is there but no decoder plays it: the error log names it, once.
    const QByteArray log = station.read(QStringLiteral("Errors Encountered.txt"));
    // The log holds exactly one CRLF-terminated line.
    EXPECT_EQ(log.count("\r\n"), 1) << log.constData();
    EXPECT_TRUE(log.contains(("Sub Program_Track() Can't load " + station.file(QStringLiteral("music/X.wav"))).toUtf8()))
        << log.constData();
}

TEST_F(TrackListTest, ProgrammingAnEntryThatIsNotLoadedIsShownInTheErrorList)
{
    // Entry 99 was never added, so the error names an empty path.
    program(0, 99);
    EXPECT_EQ(players.listLength(0), 0);
    EXPECT_EQ(errors.entries(), QStringList{QStringLiteral("Err Load ")});
}

TEST_F(TrackListTest, OfflineTheFileIsNotCheckedAndTheCatalogueLengthIsKept)
{
    // Offline, programming skips the file check: the deleted file is accepted with the catalogue's
    // 123 s and no error.
    settings.edit([](auto& v) { v.off_line_check_box = true; });
    const int a = addSong(QStringLiteral("A"), 30);
    entries.back().duration = 123;
    QFile::remove(station.file(QStringLiteral("music/A.wav")));
    program(0, a);
    ASSERT_EQ(players.listLength(0), 1);
    EXPECT_EQ(at(0, 0).duration, 123);
    EXPECT_TRUE(errors.entries().isEmpty());
}

// One load-failure case: the list position the bad track goes to, whether the refusal is for time,
// and the prefix of the expected error.
struct LoadFailureCase
{
    int position;           // where the undecodable track lands
    bool sponsorship;       // refused for the sponsorship limit instead
    // Prefix of the single error-list entry; the relative path follows it.
    const char* errorText;
};

class LoadFailureTest : public TrackListTest, public ::testing::WithParamInterface<LoadFailureCase>
{
};

TEST_P(LoadFailureTest, ATrackThatCannotBeCuedIsReportedAndRemovedAndTheRestStays)
{
    const auto c = GetParam();
    // 290 s already played plus Bad's 30 s goes past the 300 s limit, so a sponsorship Bad is
    // refused for time. Otherwise Bad has length 0 and no deck can measure it.
    players.hooks().sponsorshipTimePlayed = [] { return 290.0; };  // the limit is 300 s an hour
    if (c.position == 1)
        program(0, addSong(QStringLiteral("A"), 30));
    const int bad = addSong(QStringLiteral("Bad"), c.sponsorship ? 30 : 0);
    entries.back().spons_ad = c.sponsorship;
    program(0, bad);
    program(0, addSong(QStringLiteral("C"), 30));

    // There is exactly one error, and C is still programmed after Bad is removed.
    EXPECT_EQ(errors.entries(), QStringList{QString::fromLatin1(c.errorText) + QStringLiteral("music\\Bad.wav")});
    const QStringList expected = c.position == 1 ? QStringList{QStringLiteral("A"), QStringLiteral("C")}
                                                 : QStringList{QStringLiteral("C")};
    EXPECT_EQ(descriptions(0), expected);
    // C, the last row left, is within the first two rows and so is cued Paused.
    EXPECT_EQ(at(0, int(expected.size()) - 1).status, QStringLiteral("Paused"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFailureTest,
                         ::testing::Values(LoadFailureCase{0, false, "Err Load "},
                                           LoadFailureCase{1, false, "Err. Load "},
                                           LoadFailureCase{0, true, "Time Error "},
                                           LoadFailureCase{1, true, "Err Time "}));

TEST_F(TrackListTest, DeletingTheTopMovesTheCuedTrackUpWithItsDeckAndCuesTheNextIntoTheFreedOne)
{
    program(0, addSong(QStringLiteral("A"), 30));
    program(0, addSong(QStringLiteral("B"), 30));
    program(0, addSong(QStringLiteral("C"), 30));
    // Deleting row 0 moves B up with deck 1 still loaded, and the freed deck 0 then takes C.
    players.Delete_track(0, 0);
    EXPECT_EQ(descriptions(0), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(at(0, 0).deck, 1);
    EXPECT_EQ(at(0, 1).deck, 0);
    EXPECT_TRUE(engine.deck(0).file.endsWith(QStringLiteral("C.wav")));
    // A's slot is free again, the lowest free one, and is taken next.
    EXPECT_EQ(players.Check_status(0), QStringLiteral("NO"));
    program(0, addSong(QStringLiteral("D"), 30));
    // D takes slot 0, the lowest free slot, rather than slot 3.
    EXPECT_EQ(players.slotAt(0, 2), 0);
}

TEST_F(TrackListTest, CheckStatusIsNoOutsideTheTable)
{
    program(0, addSong(QStringLiteral("A"), 30));
    // OK only for a slot in use. Free, negative and far-out-of-range slots all give NO.
    EXPECT_EQ(players.Check_status(0), QStringLiteral("OK"));
    EXPECT_EQ(players.Check_status(1), QStringLiteral("NO"));
    EXPECT_EQ(players.Check_status(-1), QStringLiteral("NO"));
    EXPECT_EQ(players.Check_status(200000), QStringLiteral("NO"));
}

// One move: the source row and player, the target row and player, and both players' descriptions
// joined afterwards.
struct MoveCase
{
    int from;
    int fromPlayer;
    int to;
    int toPlayer;
    const char* player0;
    const char* player1;
};

class MoveTest : public TrackListTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MoveTest, MovesWithinAndBetweenPlayers)
{
    const auto c = GetParam();
    for (const char* name : {"A", "B", "C", "D"})
        program(0, addSong(QString::fromLatin1(name), 30));
    for (const char* name : {"X", "Y"})
        program(1, addSong(QString::fromLatin1(name), 30));
    // Move_Track takes the source position and player, then the target position and player.
    players.Move_Track(c.from, c.fromPlayer, c.to, c.toPlayer);
    EXPECT_EQ(descriptions(0).join(QString()), QString::fromLatin1(c.player0));
    EXPECT_EQ(descriptions(1).join(QString()), QString::fromLatin1(c.player1));
    // Whatever moved, the first two of each player are cued and the rest are not.
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < players.listLength(p); ++i)
            EXPECT_EQ(at(p, i).deck >= 0, i < 2) << p << "/" << i;
}

// Traced on A B C D and X Y. Moving 3 to 1 takes D out and puts it before B, ADBC. Moving 0 to 2
// takes A from the front, leaving BCD, then inserts it at 2, BCAD. A target of 9 is past the end,
// so the track is appended. Moving from player 0 row 0 to player 1 row 1 gives BCD and XAY. Moving
// Y from player 1 to the top of player 0 gives YABCD.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTest,
                         ::testing::Values(MoveCase{3, 0, 1, 0, "ADBC", "XY"},   // up
                                           MoveCase{0, 0, 2, 0, "BCAD", "XY"},   // down
                                           MoveCase{1, 0, 9, 0, "ACDB", "XY"},   // past the end
                                           MoveCase{2, 0, 2, 0, "ABCD", "XY"},   // onto itself
                                           MoveCase{0, 0, 1, 1, "BCD", "XAY"},   // to the other player
                                           MoveCase{1, 1, 0, 0, "YABCD", "X"})); // and back

TEST_F(TrackListTest, MovesOntoOrOffThePlayingTrackAreRefused)
{
    for (const char* name : {"A", "B", "C"})
        program(0, addSong(QString::fromLatin1(name), 30));
    players.Play_button_Click(0);
    // With A playing, moving it away and moving another row onto its place are both ignored.
    players.Move_Track(0, 0, 2, 0);
    players.Move_Track(2, 0, 0, 0);
    EXPECT_EQ(descriptions(0).join(QString()), QStringLiteral("ABC"));
    EXPECT_EQ(at(0, 0).status, QStringLiteral("Playing"));
}

TEST_F(TrackListTest, ScrollRangeFollowsTheListLength)
{
    // Scrolling acts only while Scoll_player is set; the end of the test clears it.
    settings.edit([](auto& v) { v.Scoll_player = true; });
    for (int i = 0; i < 6; ++i)
        program(0, addSong(QStringLiteral("S%1").arg(i), 30));
    // The maximum is the list length less six: 0 for six rows, 4 for ten. At 0 a scroll-down stays
    // at 0.
    EXPECT_EQ(players.state(0).scrollMaximum, 0);
    players.Scroll_display_down(0);
    EXPECT_EQ(players.state(0).scrollValue, 0);
    for (int i = 6; i < 10; ++i)
        program(0, addSong(QStringLiteral("S%1").arg(i), 30));
    EXPECT_EQ(players.state(0).scrollMaximum, 4);
    for (int i = 0; i < 6; ++i)
        players.Scroll_display_down(0);
    EXPECT_EQ(players.state(0).scrollValue, 4);
    // At scroll value 4, display rows 0 to 5 show list positions 4 to 9, and row 6 is empty.
    EXPECT_EQ(players.state(0).link_number[0], players.slotAt(0, 4));
    EXPECT_EQ(players.state(0).link_number[5], players.slotAt(0, 9));
    EXPECT_EQ(players.state(0).link_number[6], -1);
    players.Scroll_display_up(0);
    EXPECT_EQ(players.state(0).scrollValue, 3);

    settings.edit([](auto& v) { v.Scoll_player = false; });
    // With scrolling off, the request is ignored and the value stays 3.
    players.Scroll_display_up(0);
    EXPECT_EQ(players.state(0).scrollValue, 3);
}

TEST_F(TrackListTest, RowsPastTheListAreEmpty)
{
    // Player 1's display rows are link_number 0 to 6 in its state, and rowView and
    // trackInformation 7 to 13 across both players.
    program(1, addSong(QStringLiteral("A"), 30));
    const auto& rows = players.state(1).link_number;
    EXPECT_EQ(rows[0], players.slotAt(1, 0));
    for (int r = 1; r < 7; ++r)
        EXPECT_EQ(rows[size_t(r)], -1);
    // rowView(8) is player 1's second row, which is empty: slot -1 and no description.
    EXPECT_EQ(players.rowView(8).slot, -1);
    EXPECT_EQ(players.rowView(8).description, QString());
    EXPECT_EQ(players.trackInformation(7), QStringLiteral("A"));
}

TEST_F(TrackListTest, SelectionByClickShiftAndCtrl)
{
    for (int i = 0; i < 6; ++i)
        program(1, addSong(QStringLiteral("S%1").arg(i), 30));
    // One mark per list row of player 1: x for selected, a dot for not.
    auto selected = [&] {
        QString marks;
        for (int i = 0; i < players.listLength(1); ++i)
            marks += at(1, i).selected ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    };
    // Select_Track_Click takes a display row number, so 7 + i is row i of player 1.
    players.Select_Track_Click(7 + 1, zarvo::RowClick::Plain);
    EXPECT_EQ(selected(), QStringLiteral(".x...."));
    EXPECT_EQ(players.rowView(8).selectCaption, QStringLiteral("O"));
    // Shift extends from the plain selection at 1 through row 4.
    players.Select_Track_Click(7 + 4, zarvo::RowClick::Shift);
    EXPECT_EQ(selected(), QStringLiteral(".xxxx."));
    players.Select_Track_Click(7 + 2, zarvo::RowClick::Ctrl);  // first unselected is 0
    EXPECT_EQ(selected(), QStringLiteral("...xx."));
    players.Select_Track_Click(7 + 3, zarvo::RowClick::Plain);
    EXPECT_EQ(selected(), QStringLiteral("....x."));
    // "true" sets row 0 and "Toggle" clears row 4, leaving only row 0 selected.
    players.Select_track_in_player(1, 0, QStringLiteral("true"));
    players.Select_track_in_player(1, 4, QStringLiteral("Toggle"));
    EXPECT_EQ(selected(), QStringLiteral("x....."));
}

TEST_F(TrackListTest, ClearAsksFirstAndEmptiesThePlayer)
{
    QString asked;
    bool answer = false;
    // confirm records the question and returns whatever answer holds at the time.
    players.hooks().confirm = [&](const QString& q) {
        asked = q;
        return answer;
    };
    for (const char* name : {"A", "B", "C"})
        program(0, addSong(QString::fromLatin1(name), 30));
    players.Play_button_Click(0);
    // Refused, the clear keeps all three rows, even though A is playing.
    players.Clear_button_Click(0);
    EXPECT_EQ(asked, QStringLiteral("Are you sure you want to clear Program?"));
    EXPECT_EQ(players.listLength(0), 3);
    answer = true;
    players.Clear_button_Click(0);
    // Confirmed, the list empties, deck 0 stops and unloads, and the three slots are freed.
    EXPECT_EQ(players.listLength(0), 0);
    EXPECT_FALSE(engine.deck(0).playing);
    EXPECT_TRUE(engine.deck(0).file.isEmpty());
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(players.Check_status(slot), QStringLiteral("NO"));
}

TEST_F(TrackListTest, TheLockStopsOperatorActions)
{
    bool unlocked = false;
    // lockAllows decides whether an operator action may go ahead.
    players.hooks().lockAllows = [&] { return unlocked; };
    // setLink_song takes the catalogue entry number as a string, and Program_button_Click programs
    // that entry.
    players.setLink_song(QString::number(addSong(QStringLiteral("A"), 30)));
    // While locked, nothing is programmed.
    players.Program_button_Click(0);
    EXPECT_EQ(players.listLength(0), 0);
    unlocked = true;
    players.Program_button_Click(0);
    unlocked = false;
    // Play_button_Click is refused by the lock, while Play_button_click_run plays regardless of
    // it.
    players.Play_button_Click(0);
    EXPECT_EQ(engine.deck(0).playCalls, 0);
    players.Play_button_click_run(0);
    EXPECT_EQ(engine.deck(0).playCalls, 1);
}
