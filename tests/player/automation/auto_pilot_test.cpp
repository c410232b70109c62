#include "auto_program_fixture.h"

#include "player/automation/auto_pilot.h"

using namespace zarvo;

namespace {

// The pilot over the auto program fixture; 5 March 2024 is a Tuesday.
class AutoPilotTest : public AutoProgramFixture
{
protected:
    AutoPilotTest()
        : pilot(AutoPilot::Services{errorLog, station.path(), [this] { return clock.now(); }, autoProgram, players,
                                    [this](const QString& file) { appended << file; }})
    {
    }

    QStringList fileLines() const { return readTextLines(station.file(AutoPilot::kFileName)).value_or(QStringList{"<none>"}); }

    QStringList appended;
    AutoPilot pilot;
};

} // namespace

TEST_F(AutoPilotTest, StartUpCreatesAMissingScheduleAndReadsAnExistingOne)
{
    pilot.load();
    EXPECT_TRUE(station.exists(AutoPilot::kFileName));
    EXPECT_TRUE(station.read(AutoPilot::kFileName).isEmpty());
    EXPECT_TRUE(pilot.A_P_Def_Mus().isEmpty());
    EXPECT_TRUE(pilot.A_P_Mus_Schedule().isEmpty());
    EXPECT_EQ(pilot.A_P_Start(), QTime(0, 0));
    EXPECT_EQ(pilot.A_P_end(), QTime(1, 0));

    station.write(AutoPilot::kFileName, "Pop\r\n<Wed 06:00:00 To 09:00:00> - /a/w.apg\r\n\r\n"
                                        "<fri 10:00:00 To 11:00:00> - /a/f.prg\r\n");
    AutoPilot second(AutoPilot::Services{errorLog, station.path(), [this] { return clock.now(); }, autoProgram,
                                         players, {}});
    second.load();
    EXPECT_EQ(second.A_P_Def_Mus(), "Pop");
    EXPECT_EQ(second.A_P_Mus_Schedule(),
              QStringList({"<fri 10:00:00 To 11:00:00> - /a/f.prg", "<Wed 06:00:00 To 09:00:00> - /a/w.apg"}));

    station.write(AutoPilot::kFileName, "\r\n");
    AutoPilot third(AutoPilot::Services{errorLog, station.path(), [this] { return clock.now(); }, autoProgram,
                                        players, {}});
    third.load();
    EXPECT_TRUE(third.A_P_Def_Mus().isEmpty());
    EXPECT_TRUE(third.A_P_Mus_Schedule().isEmpty());
}

TEST_F(AutoPilotTest, TheEditorBuildsSortedEntriesAndSavesThem)
{
    struct Step
    {
        int weekday;
        QTime start;
        QTime end;
        const char* file;
    };
    for (const Step& step : {Step{0, QTime(6, 0), QTime(9, 0), "/auto/Morning.apg"},
                             Step{4, QTime(20, 0), QTime(22, 0), "/auto/Friday.prg"},
                             Step{0, QTime(5, 0), QTime(6, 0), "/auto/Early.apg"}}) {
        pilot.setWeekDay_combo(step.weekday);
        pilot.setA_P_end(step.end);
        pilot.setA_P_Start(step.start);
        pilot.addEntry(QString::fromLatin1(step.file));
    }
    pilot.addEntry(QString());  // a cancelled dialog
    const QStringList expected = {"<Fri 20:00:00 To 22:00:00> - /auto/Friday.prg",
                                  "<Mon 05:00:00 To 06:00:00> - /auto/Early.apg",
                                  "<Mon 06:00:00 To 09:00:00> - /auto/Morning.apg"};
    EXPECT_EQ(pilot.A_P_Mus_Schedule(), expected);

    pilot.setA_P_Def_Mus(QStringLiteral("Rock"));
    ASSERT_TRUE(pilot.save());
    EXPECT_EQ(fileLines(), QStringList{"Rock"} + expected);

    pilot.setSelectedEntry(1);
    pilot.deleteSelected();
    pilot.deleteSelected();  // nothing selected any more
    EXPECT_EQ(pilot.A_P_Mus_Schedule(), QStringList({expected[0], expected[2]}));
}

TEST_F(AutoPilotTest, AStartTimeAtOrAfterTheEndMovesTheEnd)
{
    struct Case
    {
        QTime end;
        QTime start;
        QTime expectedEnd;
    };
    for (const Case& c : {Case{QTime(1, 0), QTime(23, 30), QTime(23, 59, 59)},
                          Case{QTime(12, 0), QTime(10, 0), QTime(12, 0)},
                          Case{QTime(10, 0), QTime(10, 0), QTime(11, 0)},
                          Case{QTime(1, 0), QTime(22, 59, 59), QTime(23, 59, 59)}}) {
        pilot.setA_P_end(c.end);
        pilot.setA_P_Start(c.start);
        EXPECT_EQ(pilot.A_P_end(), c.expectedEnd) << c.start.toString().toStdString();
    }
}

TEST_F(AutoPilotTest, AWindowsFileIsCarriedOutOnceAtItsStart)
{
    // A plan of A at 10:00 and B at 10:30 (+/- 15 min) that an entry for Tuesday 06:00
    // moves to that morning.
    addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("900"), QStringLiteral("900"), moment(10, 0));
    addFill(QStringLiteral("Pop"), AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, moment(10, 0));
    addSong(QStringLiteral("Items\\B.wav"), QStringLiteral("900"), QStringLiteral("900"), moment(10, 30));
    ASSERT_TRUE(autoProgram.Auto_program_save(station.file(QStringLiteral("Morning.apg"))));
    autoProgram.Clear_all_From_auto_program_Click();
    pilot.setWeekDay_combo(1);
    pilot.setA_P_end(QTime(9, 0));
    pilot.setA_P_Start(QTime(6, 0));
    pilot.addEntry(station.file(QStringLiteral("Morning.apg")));
    pilot.setA_P_end(QTime(12, 0));
    pilot.setA_P_Start(QTime(11, 0));
    pilot.addEntry(QStringLiteral("/lists/Late.prg"));

    clock.set(QDateTime(QDate(2024, 3, 5), QTime(6, 0, 5)));
    pilot.tick();
    EXPECT_TRUE(loads.empty());  // not checked
    pilot.setAuto_pilot_checkbox(true);
    pilot.tick();
    pilot.tick();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(autoProgram.list().row(0).startText, "05/03/24 06:00:00 AM");
    EXPECT_EQ(autoProgram.list().row(2).startText, "05/03/24 06:30:00 AM");
    EXPECT_EQ(loads[0].lines.first(), "Items\\A.wav");
    EXPECT_EQ(loads[0].lines.last(), "Items\\B.wav");

    // Later in a window, and in the next one, the program list goes to Player 1 once.
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(7, 0)));
    pilot.tick();
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(11, 0, 30)));
    pilot.tick();
    pilot.tick();
    EXPECT_EQ(appended, QStringList{"/lists/Late.prg"});
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(AutoPilotTest, OutsideEveryWindowALowPlayerIsFilledFromTheDefaultMusic)
{
    pilot.setAuto_pilot_checkbox(true);
    pilot.tick();
    EXPECT_TRUE(loads.empty());  // no default music

    struct Case
    {
        const char* music;
        QString category;  // of every song drawn; empty: the template's sequence
    };
    for (const Case& c : {Case{"pop", QStringLiteral("Pop")}, Case{"MIX", QString()}}) {
        SCOPED_TRACE(c.music);
        loads.clear();
        pilot.setA_P_Def_Mus(QString::fromLatin1(c.music));
        pilot.tick();
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].player, 0);
        EXPECT_EQ(loads[0].position, -1);
        double total = 0;
        for (qsizetype i = 0; i < loads[0].lines.size(); ++i) {
            const QString& line = loads[0].lines[i];
            EXPECT_EQ(categoryOf(line), c.category.isEmpty() ? (i % 3 == 2 ? "Pop" : "Rock") : c.category);
            total += lengthOf(line);
        }
        EXPECT_NEAR(total, AutoPilot::kFillSeconds, 1);
    }

    // A list that lasts longer than ten minutes is left alone.
    players.setLink_song(QString::number(entryOf(QStringLiteral("Hourly\\H.wav"))));
    players.Program_Track(0, -1);
    loads.clear();
    pilot.tick();
    EXPECT_TRUE(loads.empty());
}
