/*
 * Tests how the schedule log's programming hands log events to the auto program, to player lists
 * and to carts, whether through a button, a single event, or a dragged cell. The fixture turns Log
 * to player off, so a timer tick programs nothing by itself. It also installs an auto program
 * whose reader returns panelValues and whose adder records each item, together with the players'
 * link song at the moment of the add. Each test loads a log through load(), which writes the file
 * and runs one tick so the event table is filled before programming is asked of it. How events
 * group depends on the log_group_sec setting, which the tests change between cases.
 */
#include "schedule_log_fixture.h"

#include "player/automation/log_programming.h"

using namespace zarvo;

namespace {

// The log of the programming examples, with an auto program that records what it is
// given.
class LogProgrammingTest : public ScheduleLogFixture
{
protected:
    LogProgrammingTest()
    {
        // Without this, the tick in load() would put the next group into a player, and the list
        // checks below would see rows they did not ask for.
        settings.edit([](PlayerSettingsValues& v) { v.Log_to_player = false; });
        log.programming().setAutoProgram(LogAutoProgram{
            [this] { return panelValues; },
            [this](const AutoProgramLogItem& item) {
                items.append(item);
                // The link song is read inside the adder, so it shows what the programming put in
                // the link while it made each call; the tests compare it with the item's entry.
                linkSongDuringAdd.append(players.Link_song());
            }});
    }

    void load(const QList<std::pair<QString, QString>>& rows)
    {
        writeLog(rows);
        // One tick reads the day's file just written, which fills the event table that the
        // programming calls index into from 1.
        log.Log_timer_Timer();
    }

    // Programmed items and the link song carry catalogue entry indices, not catalogue numbers, so
    // expectations are converted through this.
    int entryOf(const char* catalogNumber) const { return catalogue->findCatalogNumber(QString::fromLatin1(catalogNumber)); }

    LogProgramming& programming() { return log.programming(); }

    // These are what the reader hands back: the tests expect timed items to carry Pos_dev "20" and
    // Neg_dev "15" from the first two, Allow_Sub_catagory false, and No_tracks "2".
    AutoProgramPanelValues panelValues{QStringLiteral("-20"), QStringLiteral("15"), false, QStringLiteral("2")};
    QList<AutoProgramLogItem> items;
    QStringList linkSongDuringAdd;
};

} // namespace

TEST_F(LogProgrammingTest, AutoGivesEachGroupItsTimeAndTheRestFollowUntimed)
{
    load({{"10:00:00", "00011"}, {"10:00:00", "00012"}, {"10:30:00", "00013"}, {"10:31:00", "00021"}});
    log.panel().setLog_program_start_time(QTime(10, 0));
    log.panel().setLog_program_end_time(QTime(10, 30));
    players.setLink_song(QStringLiteral("3"));

    struct Case
    {
        const char* groupSeconds;
        QList<bool> timed;
    };
    // With 0 seconds, 11 and 12 share 10:00 and form one group, and 13 at 10:30 starts another,
    // giving three items with only the leaders timed. With 1800 seconds, 13 lies 1800 s after
    // 10:00 and joins the first group. 21 at 10:31 lies 1860 s after it and starts its own timed
    // group, and it is still included although the end time is 10:30.
    for (const Case& c : {Case{"0", {true, false, true}}, Case{"1800", {true, false, false, true}}}) {
        SCOPED_TRACE(c.groupSeconds);
        items.clear();
        linkSongDuringAdd.clear();
        settings.edit([&](PlayerSettingsValues& v) { v.log_group_sec = QString::fromLatin1(c.groupSeconds); });
        log.Program_log_to_auto_button_Click();
        ASSERT_EQ(items.size(), c.timed.size());
        const QList<int> entries = {entryOf("11"), entryOf("12"), entryOf("13"), entryOf("21")};
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].entry, entries[i]);
            // During each add, the link holds the entry index as text, so the adder can read which
            // track is meant.
            EXPECT_EQ(linkSongDuringAdd[i], QString::number(entries[i]));
            EXPECT_EQ(items[i].Pos_dev, c.timed[i] ? "20" : "--");
            EXPECT_EQ(items[i].Neg_dev, c.timed[i] ? "15" : "--");
            EXPECT_FALSE(items[i].Allow_Sub_catagory);
            EXPECT_EQ(items[i].No_tracks, "2");
        }
        // Every item keeps its event's own time as Start_time even when untimed, as item 2 shows
        // in the 1800 case.
        EXPECT_EQ(items[0].Start_time, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        EXPECT_EQ(items[2].Start_time, QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
        // Once programming ends, the link set before the click is back.
        EXPECT_EQ(players.Link_song(), "3");
    }
}

TEST_F(LogProgrammingTest, AnEventWithoutAnEntryNeitherGoesInNorStartsAGroup)
{
    load({{"10:00:00", "00099"}, {"10:00:00", "00012"}, {"10:00:00", ""}});
    // Event 1 refers to the uncatalogued 99, and index 4 is past the three events, so both return
    // false without calling the adder.
    EXPECT_FALSE(programming().program_track_from_log_to_auto(1, 0, true, true));
    EXPECT_FALSE(programming().program_track_from_log_to_auto(4, 0, true, true));
    EXPECT_TRUE(items.isEmpty());
    // A range from 10:00:00 to 10:00:00 still takes in every event stamped 10:00:00.
    programming().program_log_to_auto(QStringLiteral("10:00:00"), QStringLiteral("10:00:00"));
    // 99 is not catalogued, so 12 opens the group with its own time.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].entry, entryOf("12"));
    EXPECT_EQ(items[0].Pos_dev, "20");

    // Without an auto program nothing is asked of it.
    log.programming().setAutoProgram({});
    // Event 2 is catalogued, yet with an empty auto program the call returns false.
    EXPECT_FALSE(programming().program_track_from_log_to_auto(2, 0, true, true));
}

TEST_F(LogProgrammingTest, OneEventGoesToARowPositionOrTheEndWithOrWithoutABreak)
{
    load({{"10:00:00", "00011"}, {"10:00:00", "00012"}, {"10:30:00", "00013"}, {"11:00:00", "00099"}});
    // Player 2 gets 21, 22 and 23 at the end of its list, so there are rows to insert among.
    for (const char* number : {"21", "22", "23"}) {
        players.setLink_song(QString::number(entryOf(number)));
        players.Program_Track(1, -1);
    }
    players.setLink_song(QStringLiteral("7"));
    // Player 2's screen row 8 is its list position 1.
    EXPECT_EQ(programming().Program_track_from_log(1, 8, false, true), "OK");
    // Event 1's entry lands at list position 1, and a break is expected straight after it.
    EXPECT_EQ(rows(1).mid(0, 3), (QStringList{"Song21.wav", "Song11.wav", "<<--Break-->>"}));
    // Row 7 sends event 3 to the end of Player 2's list, while row 2 below puts event 2 into the
    // empty Player 1.
    EXPECT_EQ(programming().Program_track_from_log(3, 7, true, false), "OK");
    EXPECT_EQ(rows(1).last(), "Song13.wav");
    EXPECT_EQ(programming().Program_track_from_log(2, 2, false, false), "OK");
    EXPECT_EQ(rows(0), (QStringList{"Song12.wav"}));
    // Outside the log, or no entry: nothing, and empty text.
    const int before = players.listLength(0) + players.listLength(1);
    // 0 and 5 are outside the four events, -1 is negative, and 4 refers to the uncatalogued 99.
    for (int item : {0, 4, 5, -1})
        EXPECT_EQ(programming().Program_track_from_log(item, 0, true, true), "");
    EXPECT_EQ(players.listLength(0) + players.listLength(1), before);
    // None of the calls above leaves its entry in the link song.
    EXPECT_EQ(players.Link_song(), "7");
}

TEST_F(LogProgrammingTest, DraggedCellsProgramTheirEventAndATimeCellItsGroup)
{
    load({{"10:00:00", "00011"}, {"10:00:00", "00012"}, {"10:00:20", "00013"}, {"10:00:00", "00000"},
          {"10:05:00", "00021"}});
    for (const char* number : {"22", "23"}) {
        players.setLink_song(QString::number(entryOf(number)));
        players.Program_Track(0, -1);
    }
    // Row 1 of the log (event 2) dropped on Player 1's row 1.
    programming().Drag_and_drop_log_to_player(1, ControlDrag{QStringLiteral("Log_ref_no"), 1});
    EXPECT_EQ(rows(0), (QStringList{"Song22.wav", "Song12.wav", "Song23.wav"}));

    players.Query_clear_program(0, false);
    settings.edit([](PlayerSettingsValues& v) { v.log_group_sec = QStringLiteral("-30"); });
    // With group seconds at -30, the time cell of row 0 brings in 11, 12 and 13 at 10:00:20. Event
    // 4, with reference 00000, adds no row, and 21 at 10:05 stays out.
    programming().Drag_and_drop_log_to_player(0, ControlDrag{QStringLiteral("LOG_TIME"), 0});
    EXPECT_EQ(rows(0), (QStringList{"Song11.wav", "Song12.wav", "Song13.wav"}));

    // A row that shows no event does nothing.
    programming().Drag_and_drop_log_to_player(0, ControlDrag{QStringLiteral("LOG_LEN"), 6});
    EXPECT_EQ(players.listLength(0), 3);

    // The cart takes its length from the deck engine, so the fake engine is told the file's length
    // first.
    engine.setLengthOf(QStringLiteral("Song21.wav"), 30);
    programming().Drag_and_drop_log_to_cart(4, ControlDrag{QStringLiteral("LOG_DESCRIPTION_1"), 4});
    // The cart shows the category followed by the file name.
    EXPECT_EQ(carts.cartEntryText(4), "Ads\\Song21.wav");
    EXPECT_EQ(programming().Program_track_from_log_to_cart(4, 2), "");
}

TEST_F(LogProgrammingTest, DroppedOnTheAutoProgramAnEventIsTimedAndATimeCellBringsItsGroup)
{
    // With 10 group seconds, 13 at 10:00:20 is 20 s after the 10:00 events and falls outside their
    // group.
    load({{"10:00:00", "00011"}, {"10:00:00", "00012"}, {"10:00:20", "00013"}});
    settings.edit([](PlayerSettingsValues& v) { v.log_group_sec = QStringLiteral("10"); });
    // A description cell programs only its own event, event 2, and gives it timing.
    programming().Drag_and_drop_log_to_auto(ControlDrag{QStringLiteral("LOG_DESCRIPTION_2"), 1});
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].entry, entryOf("12"));
    EXPECT_EQ(items[0].Pos_dev, "20");
    items.clear();
    // The time cell of row 0 brings in its group of 11 and 12; the second one is untimed.
    programming().Drag_and_drop_log_to_auto(ControlDrag{QStringLiteral("LOG_TIME"), 0});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].Pos_dev, "--");
}
