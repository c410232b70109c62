// Fills keep away from songs that already stand somewhere in time: the schedule log's
// events, the players' lists and the auto program's plan.
#include "auto_program_fixture.h"

#include "player/automation/song_placements.h"

#include <functional>

using namespace zarvo;

namespace {

// Three's songs (100 s each) may come back once an hour.
class SongPlacementsTest : public AutoProgramFixture
{
protected:
    // Every Three song gets a 3600 s replay interval, so any placement less than an hour away must
    // keep that song out of a fill.
    SongPlacementsTest()
    {
        for (const char* name : {"T1", "T2", "T3"})
            catalogue->entry(entryOf(QStringLiteral("Three\\%1.wav").arg(QLatin1String(name)))).replay_interval = 3600;
    }

    // The songs of Three the last load opens with (a plan's bracket music comes before
    // its timed item), in any order.
    QSet<QString> drawnFromThree() const
    {
        // Collects the drawn Three songs as a set, because the random fill may put them in either
        // order.
        QSet<QString> drawn;
        // With no load at all the set comes back empty and the test's expectation fails, instead
        // of calling back() on an empty list.
        for (const QString& line : loads.empty() ? QStringList() : loads.back().lines) {
            // Stops at the first line from another category, so the plan's timed item and anything
            // planned after it are never counted.
            if (categoryOf(line) != QLatin1String("Three"))
                break;
            drawn.insert(line);
        }
        return drawn;
    }
};

} // namespace

// Each case first places T2 somewhere, then runs one kind of fill that needs 200 s of Three. With
// 100 s songs that takes two of the three, and only T1 and T3 are allowed, so every seed must draw
// exactly that pair.
TEST_F(SongPlacementsTest, NoFillDrawsASongPlacedWithinItsReplayInterval)
{
    const QString T2 = QStringLiteral("Three\\T2.wav");
    // Each fill asks for 200 s of Three from 09:00: two of its three songs.
    const std::function<void()> autoFillToTime = [this] {
        // From 09:00 to 09:03:20 is the 200 s the fill has to cover.
        autoProgram.Auto_event_fill_to_time(QDate(2024, 3, 5), QTime(9, 3, 20), QStringLiteral("Three"), -1, 0,
                                            moment(9, 0), -1);
    };
    const std::function<void()> defaultMusic = [this] {
        autoProgram.fillPlayerFromDefault(0, QStringLiteral("Three"), 200, -1);
    };
    const std::function<void()> planBracket = [this] {
        // A fill at 09:00 followed by a timed item at 09:03:20 leaves a 200 s bracket for the
        // Three music.
        addFill(QStringLiteral("Three"), QStringLiteral("0"), QStringLiteral("0"), moment(9, 0));
        addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(9, 3, 20));
        run();
    };
    struct Case
    {
        const char* name;
        std::function<void()> place;
        std::function<void()> fill;
    };
    // 09:50 is 3000 s after the 09:00 fill starts, which is inside the 3600 s interval. The log's
    // "T2" reference resolves to Three\T2.wav through the catalogue.
    const auto inLog = [this] { logEvents = {LogEvent{"09:50:00", "T2", "Song", "", "100"}}; };
    // Player index 1 is the list the case names call Player 2.
    const auto inPlayer2 = [this, T2] { programLines(1, -1, {T2}); };
    const std::vector<Case> cases = {
        {"the log, 50 minutes later; Auto Fill To Time", inLog, autoFillToTime},
        {"the log, 50 minutes later; the default music", inLog, defaultMusic},
        {"the log, 50 minutes later; a plan's bracket", inLog, planBracket},
        {"Player 2's list; the default music", inPlayer2, defaultMusic},
        {"Player 2's list; a plan's bracket", inPlayer2, planBracket},
        {"the plan, after the bracket; a plan's bracket", [] {},
         [this, T2] {
             addFill(QStringLiteral("Three"), QStringLiteral("0"), QStringLiteral("0"), moment(9, 0));
             addSong(QStringLiteral("Items\\A.wav"), QStringLiteral("0"), QStringLiteral("0"), moment(9, 3, 20));
             // T2 stands in the plan after the bracket's timed item, so it is placed later than
             // the fill.
             addSong(T2, AutoProgramRow::kNoDeviation, AutoProgramRow::kNoDeviation, 0);
             // Checks that T2 keeps its place at the end of the plan while the bracket before it
             // is filled.
             EXPECT_EQ(run().last(), T2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Eight seeds give the random draw several chances to pick T2, so a lucky draw cannot pass
        // the test.
        for (quint64 seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(seed);
            // Every run starts from an empty plan, empty player lists, no log events and no
            // recorded loads, so one case's placement cannot carry into the next.
            autoProgram.Clear_all_From_auto_program_Click();
            for (int player = 0; player < kPlayerCount; ++player)
                while (players.listLength(player) > 0)
                    players.Delete_track(player, 0);
            logEvents.clear();
            loads.clear();
            // The seed is set before placing and filling, so each run can be repeated exactly.
            autoProgram.random().seed(seed);
            c.place();
            c.fill();
            EXPECT_EQ(drawnFromThree(), QSet<QString>({"Three\\T1.wav", "Three\\T3.wav"}));
        }
    }
}

// Placements at 10:00 are near for 59 minutes on either side and not for 61 minutes or 1h00m01s.
// An interval of 0 or -1 makes any placement of that entry near, even 13 hours away. An entry that
// was never placed is never near.
TEST_F(SongPlacementsTest, APlacementCountsWithinTheIntervalEitherSideAndAlwaysWithoutOne)
{
    SongPlacements placed;
    placed.add(7, moment(10, 0));
    placed.add(8, moment(10, 0));
    struct Case
    {
        int entry;
        double at;
        double interval;
        bool near;
    };
    for (const Case& c : {Case{7, moment(9, 1), 3600, true}, Case{7, moment(10, 59), 3600, true},
                          Case{7, moment(8, 59), 3600, false}, Case{7, moment(11, 0, 1), 3600, false},
                          Case{7, moment(23, 0), 0, true}, Case{8, moment(10, 0), -1, true},
                          Case{9, moment(10, 0), 3600, false}, Case{9, moment(10, 0), 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.at << " " << c.interval);
        EXPECT_EQ(placed.near(c.entry, c.at, c.interval), c.near);
    }

    // The log's events at their times; an event without a reference, or with one that
    // is not catalogued, places nothing.
    SongPlacements logged;
    // "10:30" has no seconds and still places T1 at 10:30. The event with an empty reference and
    // the one naming an uncatalogued "NOPE" place nothing.
    logged.addLog({LogEvent{"10:30", "T1", "", "", ""}, LogEvent{"10:40:00", "", "talk", "", ""},
                   LogEvent{"10:50:00", "NOPE", "", "", ""}},
                  QDate(2024, 3, 5), *catalogue);
    EXPECT_TRUE(logged.near(entryOf(QStringLiteral("Three\\T1.wav")), moment(10, 30, 30), 60));
    EXPECT_FALSE(logged.near(entryOf(QStringLiteral("Three\\T1.wav")), moment(10, 31, 30), 60));
}
