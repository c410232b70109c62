/*
 * Tests the schedule log: naming the day's file in each format, the timer that reads the file and
 * hands the next group to a player, the panel choices, where files are looked for, scrolling, the
 * range button, problem reporting and re-reading. Most tests write a log, tick with
 * Log_timer_Timer at the fixture's 09:58 clock, and check a player's rows and
 * Next_log_event_program.
 */
#include "schedule_log_fixture.h"

#include "player/automation/log_file_name.h"

#include <QDir>

using namespace zarvo;

namespace {

const QString kBreak = QStringLiteral("<<--Break-->>");

class ScheduleLogTest : public ScheduleLogFixture
{
};

} // namespace

TEST(LogFileName, EachFormatFramesTheDayItsOwnWay)
{
    const QDate march5 = QDate(2024, 3, 5);
    EXPECT_EQ(logFileNameOfDay(march5, LogType::Other, "sch"), "l050324.sch");
    // Spaces around the extension are dropped, and the format decides the prefix or suffix around
    // the day, month and two-digit year.
    EXPECT_EQ(logFileNameOfDay(march5, LogType::AudioVault, " sch "), "050324tr.sch");
    EXPECT_EQ(logFileNameOfDay(march5, LogType::NovaLog, "log"), "050324.log");
    EXPECT_EQ(logFileNameOfDay(QDate(2009, 12, 31), LogType::Csv, "csv"), "311209.csv");
}

TEST_F(ScheduleLogTest, TheGroupBeforeTheClockGoesInWithABreakAndTheNextOnceItsTimePasses)
{
    // 09:30 is behind the 09:58 clock and is not programmed. The event with no time joins the
    // 10:00 group.
    writeLog({{"09:30:00", "00021"}, {"10:00:00", "00011"}, {"", "00012"}, {"10:30:00", "00013"}});
    log.Log_timer_Timer();
    EXPECT_EQ(log.log_file_loaded(), "l050324.sch");
    EXPECT_EQ(rows(0), (QStringList{kBreak, "Song11.wav", "Song12.wav"}));
    EXPECT_EQ(log.Next_log_event_program(), "10:00:00");
    EXPECT_EQ(log.Current_time(), "09:58:00 Next Event 10:00:00");

    // At exactly 10:00:00 the group's time has not passed, so the list stays at three rows. At
    // 10:00:01 the 10:30 group follows with its own break.
    at(10, 0, 0);
    log.Log_timer_Timer();
    EXPECT_EQ(players.listLength(0), 3);
    at(10, 0, 1);
    log.Log_timer_Timer();
    EXPECT_EQ(rows(0), (QStringList{kBreak, "Song11.wav", "Song12.wav", kBreak, "Song13.wav"}));
    EXPECT_EQ(log.Next_log_event_program(), "10:30:00");
    // Nothing is left: the tracking follows the clock.
    at(10, 30, 5);
    log.Log_timer_Timer();
    EXPECT_EQ(players.listLength(0), 5);
    EXPECT_EQ(log.Next_log_event_program(), "10:30:05");
    EXPECT_TRUE(players.Link_song().isEmpty());
}

TEST_F(ScheduleLogTest, AMissingReferenceIsSkippedAndTheBreakGoesBeforeTheFirstEventFound)
{
    // 99 is not catalogued and 00000 gives no entry, so the break goes before 12, the first event
    // found.
    writeLog({{"10:00:00", "00099"}, {"10:00:00", "00012"}, {"10:00:00", "00000"}, {"10:00:00", "00022"}});
    log.Log_timer_Timer();
    EXPECT_EQ(rows(0), (QStringList{kBreak, "Song12.wav", "Song22.wav"}));
}

TEST_F(ScheduleLogTest, TheChoicesOfThePanelDecideWhereAndHowAGroupGoesIn)
{
    struct Case
    {
        const char* name;
        bool logToPlayer;
        bool eventBreak;
        int player;
        QStringList player1;
        QStringList player2;
    };
    const Case cases[] = {
        {"no break", true, false, 0, {"Song11.wav", "Song12.wav"}, {}},
        {"player 2", true, true, 1, {}, {kBreak, "Song11.wav", "Song12.wav"}},
        {"log to player off", false, true, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        players.Query_clear_program(0, false);
        players.Query_clear_program(1, false);
        settings.edit([&](PlayerSettingsValues& v) {
            v.Log_to_player = c.logToPlayer;
            v.Event_break = c.eventBreak;
        });
        log.panel().setLog_option_player(c.player);
        writeLog({{"10:00:00", "00011"}, {"10:00:00", "00012"}, {"10:30:00", "00013"}});
        at(9, 58);
        // Reading a different name first makes the tick read the rewritten file, since a name
        // already loaded is not read again.
        log.Read_log_file(QStringLiteral("other name"));
        log.Log_timer_Timer();
        EXPECT_EQ(rows(0), c.player1);
        EXPECT_EQ(rows(1), c.player2);
        EXPECT_EQ(log.Next_log_event_program(), "10:00:00");
        at(10, 0, 1);
        log.Log_timer_Timer();
        // Even with Log to player off, the next event moves to 10:30 once 10:00 has passed.
        EXPECT_EQ(log.Next_log_event_program(), "10:30:00");
    }
}

TEST_F(ScheduleLogTest, TickingLogToPlayerProgramsTheNextGroupAtOnce)
{
    settings.edit([](PlayerSettingsValues& v) { v.Log_to_player = false; });
    writeLog({{"10:00:00", "00011"}, {"10:30:00", "00013"}});
    log.Log_timer_Timer();
    EXPECT_EQ(players.listLength(0), 0);
    log.setLog_to_player(true);
    EXPECT_TRUE(settings.values().Log_to_player);
    EXPECT_EQ(rows(0), (QStringList{kBreak, "Song11.wav"}));
}

TEST_F(ScheduleLogTest, ANameIsLookedForOnceAndTheStationDirectoryComesBeforeTheLogDirectories)
{
    // Not there yet: the later file is only read once the name changes.
    log.Read_log_file(QStringLiteral("l050324.sch"));
    writeLog({{"10:00:00", "00011"}});
    // Differing only in case and a trailing space, this counts as the same name, so the file
    // written since is not read.
    log.Read_log_file(QStringLiteral("L050324.SCH "));
    EXPECT_EQ(log.log_info().count(), 0);

    station.write(QStringLiteral("logs1/l060324.sch"), otherLine("11:00:00", "00021"));
    station.write(QStringLiteral("logs2/L060324.SCH"), otherLine("12:00:00", "00022"));
    settings.edit([&](PlayerSettingsValues& v) {
        // The missing directory is passed over and logs2 is searched before logs1, so the 12:00:00
        // event is expected, although that file's name is upper-case.
        v.Search_dir_listbox[LogSearchList] = QStringList{station.file("missing"), station.file("logs2"),
                                                          station.file("logs1/")};
    });
    log.Read_log_file(QStringLiteral("l060324.sch"));
    ASSERT_EQ(log.log_info().count(), 1);
    EXPECT_EQ(log.log_info().event(1).log_time, "12:00:00");

    // Once the file also sits in the station directory, it is preferred over the search
    // directories and its two events are read.
    station.write(QStringLiteral("l060324.sch"), otherLine("13:00:00", "00023") + otherLine("", "00024"));
    log.Read_log_file(QStringLiteral("other"));
    log.Read_log_file(QStringLiteral("l060324.sch"));
    EXPECT_EQ(log.log_info().count(), 2);
    // Read once: a changed file under the loaded name is not read again.
    station.write(QStringLiteral("l060324.sch"), otherLine("14:00:00", "00025"));
    log.Read_log_file(QStringLiteral("l060324.sch"));
    EXPECT_EQ(log.log_info().count(), 2);
    // A missing file leaves the table empty, silently.
    log.Read_log_file(QStringLiteral("l070324.sch"));
    EXPECT_EQ(log.log_info().count(), 0);
    EXPECT_FALSE(station.exists(QStringLiteral("Errors Encountered.txt")));
}

TEST_F(ScheduleLogTest, TheLogTimerFollowsTheLogDateFormatAndExtension)
{
    // In this format the time comes first, then the reference padded to 15 characters, then the
    // first description.
    station.write(QStringLiteral("050324tr.dat"), "10:00:00" + QByteArray("00011").leftJustified(15) + "Vault\r\n");
    settings.edit([](PlayerSettingsValues& v) {
        v.Log_type = LogType::AudioVault;
        v.Log_extension = QStringLiteral("dat");
    });
    log.Log_timer_Timer();
    EXPECT_EQ(log.log_file_loaded(), "050324tr.dat");
    ASSERT_EQ(log.log_info().count(), 1);
    EXPECT_EQ(log.log_info().event(1).Log_description_1, "Vault");

    // With "Scroll" off another date may be shown; with it on the date returns to today.
    log.setAuto_scroll(false);
    pickers.setLogDate(QDate(2024, 3, 6));
    log.Log_timer_Timer();
    EXPECT_EQ(log.log_file_loaded(), "060324tr.dat");
    log.setAuto_scroll(true);
    // Turning Scroll on resets the date to the clock's day and keeps it there against later picker
    // changes.
    EXPECT_EQ(pickers.logDate(), QDate(2024, 3, 5));
    pickers.setLogDate(QDate(2024, 3, 7));
    EXPECT_EQ(pickers.logDate(), QDate(2024, 3, 5));
}

TEST_F(ScheduleLogTest, ALogOfNineEventsCannotScrollAndOneOfTenCan)
{
    QList<std::pair<QString, QString>> nine;
    for (int i = 0; i < 9; ++i)
        nine.append({QStringLiteral("11:%1:00").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("000%1").arg(21 + i)});
    writeLog(nine);
    settings.edit([](PlayerSettingsValues& v) { v.Log_to_player = false; });
    log.setAuto_scroll(false);
    log.Log_timer_Timer();
    // Nine events fit on screen, so the maximum is 0; with ten it becomes 9, one position per
    // event past the first.
    EXPECT_EQ(log.panel().scrollMaximum(), 0);
    log.Log_scroll_Change(3);
    EXPECT_EQ(log.panel().Log_scroll(), 0);
    // Display rows count from 0 while events count from 1, so row 6 is the seventh event,
    // reference 27.
    EXPECT_EQ(log.displayRow(6).Log_ref_no, "27");

    QList<std::pair<QString, QString>> ten = nine;
    ten.append({QStringLiteral("11:09:00"), QStringLiteral("00011")});
    writeLog(ten);
    log.Read_log_file(QStringLiteral("other"));
    log.Log_timer_Timer();
    EXPECT_EQ(log.panel().scrollMaximum(), 9);
    // The value is a position, not a step: 50 is clamped to 9, and -4 below is clamped to 0.
    log.Log_scroll_Change(50);
    EXPECT_EQ(log.panel().Log_scroll(), 9);
    EXPECT_EQ(log.displayRow(0).Log_ref_no, "11");
    // Past the last event, a display row is an empty event.
    EXPECT_EQ(log.displayRow(1), LogEvent{});
    log.Log_scroll_Change(-4);
    EXPECT_EQ(log.panel().Log_scroll(), 0);

    // "Scroll" puts the first event at or after the clock on the top row.
    at(11, 4, 30);
    // At 11:04:30 the first event at or after the clock is 11:05:00, the sixth event, so scroll
    // position 5 puts it on top.
    log.setAuto_scroll(true);
    EXPECT_EQ(log.panel().Log_scroll(), 5);
    EXPECT_EQ(log.displayRow(0).log_time, "11:05:00");
    EXPECT_EQ(log.Next_log_event(), "11:06:00");
}

TEST_F(ScheduleLogTest, ThePlayerButtonAppendsTheRangeWidenedByTheGroupSeconds)
{
    // The range 10:00 to 10:10, widened by 300 s, covers 10:00:00 to 10:15:00. It takes 22, 23 and
    // 24, while 21 at 09:59:59 and 25 at 10:15:01 fall outside, and 00000 adds no row.
    writeLog({{"09:59:59", "00021"}, {"10:00:00", "00022"}, {"10:00:00", "00000"}, {"10:10:00", "00023"},
              {"10:15:00", "00024"}, {"10:15:01", "00025"}});
    settings.edit([](PlayerSettingsValues& v) {
        v.Log_to_player = false;
        v.log_group_sec = QStringLiteral("300");
    });
    log.Log_timer_Timer();
    log.panel().setLog_program_start_time(QTime(10, 0));
    log.panel().setLog_program_end_time(QTime(10, 10));
    log.panel().setLog_option_player(1);
    players.setLink_song(QStringLiteral("5"));
    log.Program_log_to_player_button_Click();
    EXPECT_EQ(rows(1), (QStringList{"Song22.wav", "Song23.wav", "Song24.wav"}));
    // The button restores the link song it found.
    EXPECT_EQ(players.Link_song(), "5");
}

TEST_F(ScheduleLogTest, EventsThatCannotPlaySayWhyOnceEvenWhenTheLogIsReadAgain)
{
    writeLog({{"10:00:00", "00011"}, {"", "00020"}, {"10:30:00", "00000"}});
    log.Read_log_file(QStringLiteral("l050324.sch"));
    // The catalogue's directory is not on this machine: entry 11 has no file.
    EXPECT_EQ(log.problem(1), "file not found");
    EXPECT_EQ(log.problem(2), "no catalogue entry with number 20");
    EXPECT_EQ(log.problem(3), "");  // no reference: nothing is meant to play
    EXPECT_EQ(log.displayProblem(1), "no catalogue entry with number 20");
    const QStringList first = {
        "Sub Read_log_file() | Log l050324.sch event 10:00:00 11 (Item): file not found",
        "Sub Read_log_file() | Log l050324.sch event 10:00:00 20 (Item): no catalogue entry with number 20"};
    EXPECT_EQ(reported, first);

    // Neither a reload nor a tick repeats a message already reported.
    log.reloadLogFile();
    log.Log_timer_Timer();
    EXPECT_EQ(reported, first);

    // The log is corrected during the day: the change on disk is read at the next tick,
    // and only the new problem is told.
    writeLog({{"10:00:00", "00011"}, {"", "00021"}, {"10:30:00", "00000"}, {"11:00:00", "00099"}});
    log.Log_timer_Timer();
    ASSERT_EQ(log.log_info().count(), 4);
    EXPECT_EQ(log.log_info().event(2).Log_ref_no, "21");
    EXPECT_EQ(log.problem(2), "file not found");
    EXPECT_EQ(reported.mid(2),
              (QStringList{"Sub Read_log_file() | Log l050324.sch event 10:00:00 21 (Item): file not found",
                           "Sub Read_log_file() | Log l050324.sch event 11:00:00 99 (Item): no catalogue entry with "
                           "number 99"}));
}

TEST_F(ScheduleLogTest, ALogReadAgainDoesNotHandTheSameGroupToThePlayerTwice)
{
    writeLog({{"10:00:00", "00011"}, {"", "00012"}, {"10:30:00", "00013"}});
    log.Log_timer_Timer();
    const QStringList handed = rows(0);
    ASSERT_FALSE(handed.isEmpty());
    ASSERT_EQ(log.Next_log_event_program(), "10:00:00");

    // The rewritten file adds an event, but the 10:00 group already handed over is not programmed
    // again.
    writeLog({{"10:00:00", "00011"}, {"", "00012"}, {"10:30:00", "00013"}, {"10:45:00", "00021"}});
    log.Log_timer_Timer();
    EXPECT_EQ(log.log_info().count(), 4);
    EXPECT_EQ(rows(0), handed);
    EXPECT_EQ(log.Next_log_event_program(), "10:00:00");
    // "Reload" reads it again the same way.
    log.reloadLogFile();
    EXPECT_EQ(rows(0), handed);
    at(10, 0, 1);
    log.Log_timer_Timer();
    // The next group is still handed over once its time passes.
    EXPECT_EQ(rows(0).size(), handed.size() + 2);  // the break and entry 13
}

TEST(LogEventProblems, AnEntryWhoseFileIsThereHasNoProblem)
{
    zarvo::CatalogueBuilder builder(0);
    builder.startGroup(QStringLiteral("/music/"));
    zarvo::CatalogueRecord record;
    record.catagory = QStringLiteral("Ads\\");
    record.fname = QStringLiteral("Song11.wav");
    record.information.duration = QStringLiteral("00:00:30");
    record.information.catalogNo = QStringLiteral("11");
    builder.add(record);
    const auto catalogue = std::make_unique<zarvo::Catalogue>(builder.finish());
    const QList<zarvo::LogEvent> events = {{"10:00:00", "11", "Ad", "", "30"}, {"10:00:00", "12", "Ad", "", "30"}};
    QStringList asked;
    // The file check is asked only for catalogued entries, with the group path, the category with
    // its backslash turned into a slash, and the file name.
    const auto problems = zarvo::LogEventProblems::find(events, *catalogue, [&](const QString& path) {
        asked.append(path);
        return true;
    });
    EXPECT_EQ(problems.value(1), "");
    EXPECT_EQ(problems.value(2), "no catalogue entry with number 12");
    EXPECT_EQ(asked, QStringList{"/music/Ads/Song11.wav"});
}

TEST(LogFileDescription, NamesTodaysFileWhereItIsLookedForAndItsLines)
{
    // Only type and extension change between cases; every other setting keeps its default.
    zarvo::PlayerSettingsValues values;
    const struct {
        zarvo::LogType type;
        QString extension;
        QString name;
        QString layout;
    } cases[] = {
        {zarvo::LogType::Other, "sch", "Today's log: l050324.sch\n", "10:00:00 00123 Morning news jingle"},
        {zarvo::LogType::AudioVault, " log ", "Today's log: 050324tr.log\n", "second description 57-90"},
        {zarvo::LogType::NovaLog, "sch", "Today's log: 050324.sch\n", "A 67-character header"},
        {zarvo::LogType::Csv, "csv", "Today's log: 050324.csv\n", "10:00:00,123,Morning news jingle,30"},
    };
    for (const auto& c : cases) {
        values.Log_type = c.type;
        values.Log_extension = c.extension;
        const QString text = zarvo::logFileDescription(QDate(2024, 3, 5), values);
        EXPECT_TRUE(text.startsWith(c.name)) << text.toStdString();
        EXPECT_TRUE(text.contains("Looked for in the station directory, then in each Log Search Directory"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.layout)) << text.toStdString();
    }
}
