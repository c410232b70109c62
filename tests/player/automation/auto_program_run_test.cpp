/*
 * Runs the auto program end to end on the fixture's catalogue and checks the lines it writes, the
 * messages it reports and the single load each run makes. Rows are added through the fixture
 * helpers or the panel's Click methods; run() then clears the recorded loads and calls
 * Auto_program_run on the work file. Because fills draw songs at random, most fill tests repeat
 * the run over many seeds and check only properties that must hold for each. The file also covers
 * row display columns, deleted-slot reuse, parsing by auto_calc_next_time, filling a player up to
 * a time and the auto box drop.
 */
#include "auto_program_fixture.h"

#include "player/automation/auto_calc_next_time.h"

#include "common/numbers.h"

using namespace zarvo;

namespace {

using AutoProgramRunTest = AutoProgramFixture;

} // namespace

TEST_F(AutoProgramRunTest, RockFillsUpToATimedSongWithinItsDeviationsThenItsFollower)
{
    // The Rock fill covers 10:00 to A at 10:30; A allows 30 s either way, and B follows A with no
    // deviation.
    addFill(QStringLiteral("Rock"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("30"), QStringLiteral("30"), moment(10, 30));
    addSong(QStringLiteral("Items\\B.wav"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, moment(10, 30));
    for (quint64 seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        autoProgram.random().seed(seed);
        const QStringList lines = run();
        ASSERT_GE(lines.size(), 3);
        // The last two lines are always A then B; everything before them is the fill.
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"Items\\A.wav", "Items\\B.wav"}));
        const QStringList fill = lines.mid(0, lines.size() - 2);
        double total = 0;
        for (const QString& line : fill) {
            // A allows sub-categories: Rock\Slow counts as Rock.
            EXPECT_TRUE(categoryOf(line).startsWith(QLatin1String("Rock"))) << line.toStdString();
            total += lengthOf(line);
        }
        // No song may appear twice within one fill.
        EXPECT_EQ(QSet<QString>(fill.begin(), fill.end()).size(), fill.size());
        // The bracket is 1800 s, and A's deviations of 30 s each allow a fill of 1770 to 1830 s,
        // measured as duration less fade out.
        EXPECT_GE(total, 29 * 60 + 30);
        EXPECT_LE(total, 30 * 60 + 30);
        EXPECT_TRUE(errors.entries().isEmpty());
        // Written to the work file and loaded at the end of Player 2, the default.
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].lines, lines);
        EXPECT_EQ(loads[0].player, 1);
        EXPECT_EQ(loads[0].position, -1);
    }
}

TEST_F(AutoProgramRunTest, RunMessagesStopTheRunAndLoadAnEmptyList)
{
    // Each case adds its own rows and lists the first error entries it expects; every message
    // starts with an empty entry.
    struct Case
    {
        const char* name;
        std::function<void()> plan;
        QStringList messages;
    };
    const Case cases[] = {
        {"no fill in effect",
         [&] {
             // Two timed songs and no fill row before them leave the 10:00 to 10:30 gap without
             // any category.
             addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
             addSong(QStringLiteral("Items\\B.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 30));
         },
         {"", "No Catagory Defined for", "times between", "05/03/24 10:00:00 AM", "05/03/24 10:30:00 AM"}},
        {"a timed row before the one above",
         [&] {
             addFill(QStringLiteral("Rock"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
             // A is timed for 11:00, but B after it is timed for 10:30, earlier than A, so the
             // bracket overruns.
             addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("120"), QStringLiteral("120"), moment(11, 0));
             addSong(QStringLiteral("Items\\B.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 30));
         },
         {"", "Bracket Overrun", "Brackets To close"}},
        {"a category of three songs asked for four",
         [&] {
             // Three holds three 100 s songs, but the 10:00 to 10:06:40 bracket is 400 s with no
             // deviation, so it needs four.
             addFill(QStringLiteral("Three"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
             addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 6, 40));
         },
         {"", musicDirectory() + "Three", "Not enough Material", "to fill Bracket"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows would otherwise pile up across cases in the one fixture, so the program is cleared
        // before each plan.
        autoProgram.Clear_all_From_auto_program_Click();
        c.plan();
        // When a run reports one of these messages it returns no lines, yet it still loads once,
        // with an empty list.
        EXPECT_TRUE(run().isEmpty());
        // Only the start of the error list is compared, and each case expects its own message
        // there.
        EXPECT_EQ(errors.entries().mid(0, c.messages.size()), c.messages);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_TRUE(loads[0].lines.isEmpty());
    }
}

TEST_F(AutoProgramRunTest, ZeroDeviationsThatCannotBeMetAreReportedAndTheLastChoiceUsed)
{
    addFill(QStringLiteral("Hundred"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
    // With 100 s songs and zero deviations, 250 s (10:00 to 10:04:10) cannot be reached: two songs
    // give 200 s and three give 300 s.
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 4, 10));
    const QStringList lines = run();
    // Even though the time is not met, the fill keeps its last choice and A still ends the list.
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last(), "Items\\A.wav");
    EXPECT_EQ(errors.entries(),
              QStringList({"", "Unable to meet time", "in Bracket ", "05/03/24 10:00:00 AM", "05/03/24 10:04:10 AM"}));
}

TEST_F(AutoProgramRunTest, AFixedCountComesFirstThenTheFillInEffectByTime)
{
    // Three Pop songs at 10:00, then Rock (a following fill without tracks) up to A.
    addFill(QStringLiteral("Pop"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0), 3);
    // A fill with no deviation and no track count takes over once the fixed count of three Pop
    // songs is used up.
    addFill(QStringLiteral("Rock"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, moment(10, 0));
    // A at 10:30 with 60 s either way allows 1740 to 1860 s, which is 29 to 31 minutes.
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("60"), QStringLiteral("60"), moment(10, 30));
    for (quint64 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        autoProgram.random().seed(seed);
        const QStringList lines = run();
        ASSERT_TRUE(errors.entries().isEmpty()) << errors.entries().join(QLatin1Char('|')).toStdString();
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.last(), "Items\\A.wav");
        double total = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            // Comparing only the first four characters lets a Rock\Slow line count as Rock.
            EXPECT_EQ(categoryOf(lines[i]).left(4), i < 3 ? "Pop" : "Rock");
            total += lengthOf(lines[i]);
        }
        EXPECT_GE(total, 29 * 60);
        EXPECT_LE(total, 31 * 60);
    }
}

TEST_F(AutoProgramRunTest, ATemplateFillDrawsItsCategoriesInSequence)
{
    addTemplate(QStringLiteral("Mix"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0));
    // Mix asks for two Rock songs and then one Pop song, repeating; B at 11:00 with 300 s either
    // way gives the fill 3300 to 3900 s.
    addSong(QStringLiteral("Items\\B.wav"), QStringLiteral("300"), QStringLiteral("300"), moment(11, 0));
    for (quint64 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        autoProgram.random().seed(seed);
        const QStringList lines = run();
        ASSERT_TRUE(errors.entries().isEmpty()) << errors.entries().join(QLatin1Char('|')).toStdString();
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines.last(), "Items\\B.wav");
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(categoryOf(lines[i]), i % 3 == 2 ? "Pop" : "Rock");
    }
}

TEST_F(AutoProgramRunTest, RowsShowTheirColumnsAndDeletedSlotsAreReused)
{
    autoProgram.panel().setMatch_time(true);
    // The positive deviation is typed with a minus sign, and the row shows it without the sign as
    // "20".
    autoProgram.panel().setPositive_dev_add(QStringLiteral("-20"));
    autoProgram.panel().setNegitive_dev_add(QStringLiteral("15"));
    autoProgram.panel().setAuto_event_time(QTime(14, 5, 9));
    players.setLink_song(QString::number(entryOf(QStringLiteral("Items\\A.wav"))));
    autoProgram.Add_song_to_auto_program_Click();
    // Padding and lower case are typed on purpose; the row description shows the name trimmed and
    // capitalized as Rock.
    autoProgram.panel().setAuto_catalog_catagory(QStringLiteral(" rock "));
    autoProgram.panel().setAuto_program_no_tracks(QStringLiteral("2"));
    autoProgram.Add_Fill_to_auto_program_Click();
    autoProgram.panel().setAuto_catalog_catagory(QStringLiteral("mix"));
    // With Match_time off, the row shows dashes instead of deviations and a start time.
    autoProgram.panel().setMatch_time(false);
    autoProgram.Add_Fill_to_auto_program_Click();
    // Entry 1 is programmed as a break row.
    players.setLink_song(QStringLiteral("1"));
    autoProgram.Add_song_to_auto_program_Click();

    const AutoProgramList& list = autoProgram.list();
    ASSERT_EQ(list.size(), 4);
    const AutoProgramRow& song = list.row(0);
    EXPECT_EQ(song.text, "20");
    EXPECT_EQ(song.negativeDev, "15");
    EXPECT_EQ(song.subCategory, "Y");
    EXPECT_EQ(song.startText, "05/03/24 02:05:09 PM");
    EXPECT_EQ(song.description, "A.wav");
    EXPECT_EQ(song.noTracks, "0");
    // startNumber is text that begins with the day number of the row's start, which is 14:05:09 on
    // the fixture's day.
    EXPECT_NEAR(numericPrefix(song.startNumber), moment(14, 5, 9), 1e-9);
    EXPECT_EQ(list.slotOf(0).path, "Items\\A.wav");
    EXPECT_EQ(list.slotOf(0).duration, 180);
    EXPECT_EQ(list.row(1).description, "Fill With Rock Catagory");
    EXPECT_EQ(list.slotOf(1).kind, AutoProgramSlot::kFillCategory);
    EXPECT_EQ(list.slotOf(1).no_tracks, 2);
    EXPECT_EQ(list.row(2).description, "Fill With Mix Template");
    EXPECT_EQ(list.row(2).text, "--");
    EXPECT_EQ(list.row(2).startText, "------------");
    EXPECT_EQ(list.slotOf(3).path, "<<--Break-->>");

    autoProgram.list().setSelected(1, true);
    // Deleting row 1 frees its slot, so the next song takes that slot under key "A1" rather than a
    // new one.
    autoProgram.Delete_from_auto_program_Click();
    ASSERT_EQ(list.size(), 3);
    players.setLink_song(QString::number(entryOf(QStringLiteral("Items\\B.wav"))));
    autoProgram.Add_song_to_auto_program_Click();
    EXPECT_EQ(list.row(3).key(), "A1");
    EXPECT_EQ(list.slotOf(3).path, "Items\\B.wav");

    // Nothing changes while the player is locked.
    players.hooks().lockAllows = [] { return false; };
    autoProgram.Clear_all_From_auto_program_Click();
    autoProgram.Add_song_to_auto_program_Click();
    EXPECT_EQ(list.size(), 4);
}

TEST_F(AutoProgramRunTest, AutoCalcNextTimeFindsTheNextMomentTheTextNames)
{
    const double now = moment(10, 20, 0);
    struct Case
    {
        const char* text;
        double expected;  // -1: no moment
    };
    // Minutes and seconds name the next time past the hour at that point, so 15:00, already past
    // at 10:20, gives 11:15, and 20:00 equal to now gives the next hour. Hours, minutes and
    // seconds give today or tomorrow; a date form names its day; a one-digit hour, empty text or a
    // bad date give no moment.
    const Case cases[] = {
        {"30:00", moment(10, 30)},
        {"15:00", moment(11, 15)},
        {"20:00", moment(11, 20)},  // exactly now: the next hour
        {"11:00:00", moment(11, 0)},
        {"09:00:00", moment(9, 0, 0, 1)},
        {"06-03-2024 06:00:00", moment(6, 0, 0, 1)},
        {"6:00", -1},
        {"", -1},
        {"xx-03-2024 06:00:00", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> got = auto_calc_next_time(QString::fromLatin1(c.text), now);
        if (c.expected < 0) {
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(got);
            // A tolerance of 1e-8 of a day is under a millisecond.
            EXPECT_NEAR(*got, c.expected, 1e-8);
        }
    }
}

TEST_F(AutoProgramRunTest, AutoFillToTimeFillsThePlayerFromItsEndBeforeItsFirstBreak)
{
    players.setLink_song(QString::number(entryOf(QStringLiteral("Items\\A.wav"))));
    // A goes into Player 1, and a break follows it; updating the display time sets the player's
    // end moment.
    players.Program_Track(0, -1);
    players.Break_button_Click(0);
    players.update_player_display_time(0);
    const double end = players.state(0).endMoment;
    ASSERT_GT(end, 0);

    autoProgram.panel().setAuto_program_option_player(0);
    autoProgram.panel().setAuto_catalog_catagory(QStringLiteral("Pop"));
    // The target is now plus A's 180 s plus 20 minutes, so the fill must come to exactly 1200 s of
    // Pop.
    autoProgram.panel().setAuto_event_time(clock.now().time().addSecs(180 + 20 * 60));
    autoProgram.Auto_Fill_to_time_Click();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].player, 0);
    // Position 1 lies after A and before the break.
    EXPECT_EQ(loads[0].position, 1);  // before the break
    double total = 0;
    for (const QString& line : loads[0].lines) {
        EXPECT_EQ(categoryOf(line), "Pop");
        total += lengthOf(line);
    }
    EXPECT_EQ(total, 20 * 60);
    EXPECT_EQ(autoProgram.panel().Auto_program_option_player(), 0);
}

TEST_F(AutoProgramRunTest, TheAutoBoxDropsAnAutoRowOrReportsAnUnknownCategory)
{
    autoProgram.panel().setAuto_event_time(QTime(10, 45, 0));
    autoProgram.panel().setAuto_catalog_catagory(QStringLiteral("pop"));
    // Dropping onto player 0 at its end adds one auto row whose description joins a marker, the
    // category as typed and the time, separated by asterisks.
    autoProgram.dropAutoEvent(0, -1);
    ASSERT_EQ(players.listLength(0), 1);
    EXPECT_EQ(tracks[players.slotAt(0, 0)].description, "<<--Auto-->>*pop*10:45:00*");

    autoProgram.panel().setAuto_program_event_time_option(AutoProgramPanel::DateHoursMinutes);
    autoProgram.panel().setAuto_catalog_catagory(QStringLiteral("Jazz"));
    // An unknown category adds no row and reports the name instead.
    autoProgram.dropAutoEvent(0, -1);
    EXPECT_EQ(players.listLength(0), 1);
    EXPECT_EQ(errors.entries(), QStringList({"", "Unrecognized category", "Jazz"}));
}

TEST_F(AutoProgramRunTest, AnExcludePlayedDrawThatFindsNothingSaysSo)
{
    // All three Three songs are marked played, so with Exclude played on, the fixed draw of two
    // finds none.
    for (int i = 1; i <= 3; ++i)
        catalogue->entry(catalogue->findSong(QStringLiteral("Three\\T%1.wav").arg(i), false)).played = true;
    addFill(QStringLiteral("Three"), QStringLiteral("0"), QStringLiteral("0"), moment(10, 0), 2);
    addFill(QStringLiteral("Rock"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, moment(10, 0));
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("60"), QStringLiteral("60"), moment(10, 30));
    ASSERT_TRUE(autoProgram.panel().Exclude_played_material());
    run();
    EXPECT_EQ(errors.entries().mid(0, 4),
              QStringList({"", musicDirectory() + "Three", "Not enough Material", "to fill Bracket"}));

    // With one song left the draw adds it and says nothing, as a short fixed draw does.
    catalogue->entry(catalogue->findSong(QStringLiteral("Three\\T2.wav"), false)).played = false;
    const QStringList lines = run();
    EXPECT_TRUE(lines.contains("Three\\T2.wav")) << lines.join('|').toStdString();
    EXPECT_FALSE(errors.entries().contains("Not enough Material")) << errors.entries().join('|').toStdString();
}
