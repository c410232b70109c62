/*
 * Drives MacroRunner one timer tick at a time against macro files written into a temporary
 * station, and checks both the commands sent to the command runner and the queue that lines()
 * exposes. Each queued file appears in lines() as a "<<Macro Running>>" heading followed by its
 * lines, plus a single-space separator line when another block follows it. The fixture's lambda
 * answers a few command kinds the way the interpreter does. Tests therefore steer waits through
 * the holding flag and reach erase, run and clear from inside a tick.
 */
#include "temp_station.h"

#include "common/error_log.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_runner.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// The runner over a recording command runner: every command is logged, and a few
// answer as the interpreter's waits and erase do.
class MacroRunnerTest : public ::testing::Test
{
protected:
    MacroRunnerTest()
    {
        // Installed in the constructor, so every test's runner sends each step here. *Run Macro*
        // and *Clear Macro* call back into the runner while it is mid-tick, which the
        // queue-from-inside and clear-from-inside tests rely on.
        runner.setCommandRunner([this](const QString& command) -> QString {
            ran.append(command);
            // While holding is true, a *Hold* step answers keep-the-line, and otherwise it answers
            // delete, so a test releases a wait by flipping holding.
            if (command.startsWith("*Hold*"))
                return holding ? MacroResult::kDoNotDelete : MacroResult::kDelete;
            // The padded replacement text checks that the runner trims a changed line before
            // storing it, as lines().at(1) shows in the wait test.
            if (command.startsWith("*Seconds*"))
                return MacroResult::kChange + "  *Hold*changed*  ";
            // Answers the erase result followed by the name keyword of the command, for example
            // news for *Erase Macro*news*.
            if (command.startsWith("*Erase Macro*"))
                return MacroResult::kErase + MacroCommand::parse(command).keyword(2);
            // Queues the file named in the command; a relative name such as inner.mac resolves
            // against the station path.
            if (command.startsWith("*Run Macro*"))
                runner.load_macro_to_run(MacroCommand::parse(command).field(3));
            if (command.startsWith("*Clear Macro*"))
                runner.Clear_macros();
            return {};
        });
    }

    QString macro(const QString& name, const QStringList& lines)
    {
        // Lines are joined with CRLF and end with one, so each listed line, an empty one included,
        // becomes its own queued step.
        station.write(name, (lines.join("\r\n") + "\r\n").toUtf8());
        return station.file(name);
    }
    QStringList tick()
    {
        // Cleared first, so the result holds only the commands sent during this one tick.
        ran.clear();
        runner.Macro_run_timer_Timer();
        return ran;
    }

    TempStation station;
    // A fixed clock gives error log entries the same timestamp on every run.
    ErrorLog errorLog{station.file("Errors Encountered.txt"), [] { return QDateTime(QDate(2026, 1, 1), QTime()); }};
    ComDataBuffers buffers;
    // Declared after errorLog and buffers so both are built before the runner that is given them.
    MacroRunner runner{errorLog, station.path(), buffers};
    QStringList ran;
    // Starts true, so *Hold* steps keep their line until a test sets it false.
    bool holding = true;
};

} // namespace

TEST_F(MacroRunnerTest, QueuedBlocksRunInterleavedOneLinePerTick)
{
    const QString a = macro("a.mac", {"*Play*Player 1*", "*Stop*Player 1*", "*Play*Player 1*"});
    const QString b = macro("b.mac", {"*B1*", "", "*B3*"});
    runner.load_macro_to_run(a);
    runner.load_macro_to_run(b);
    EXPECT_EQ(runner.lines(), (QStringList{"<<Macro Running>> " + a, "*Play*Player 1*", "*Stop*Player 1*",
                                           "*Play*Player 1*", " ", "<<Macro Running>> " + b, "*B1*", "", "*B3*"}));

    // Each tick takes one line from every block in queue order, so a and b advance together. A
    // blank or empty line is consumed but never reaches the command runner.
    EXPECT_EQ(tick(), (QStringList{"*Play*Player 1*", "*B1*"}));
    EXPECT_EQ(tick(), (QStringList{"*Stop*Player 1*"}));  // b's empty line is a step too
    EXPECT_EQ(tick(), (QStringList{"*Play*Player 1*", "*B3*"}));
    // After three ticks both blocks have used their listed lines; only a's separator and the two
    // headings remain.
    EXPECT_EQ(runner.lines(), (QStringList{"<<Macro Running>> " + a, " ", "<<Macro Running>> " + b}));
    // The blank before the second heading is the first block's last step.
    EXPECT_TRUE(tick().isEmpty());
    // The fourth tick consumed a's separator and dropped b's heading, because a block with nothing
    // left is removed on the tick that finds it empty; a's heading goes on the fifth tick.
    EXPECT_EQ(runner.lines(), QStringList{"<<Macro Running>> " + a});
    tick();
    EXPECT_TRUE(runner.lines().isEmpty());
}

TEST_F(MacroRunnerTest, WaitsHoldTheirBlockAndChangedLinesRunFromTheNextTick)
{
    // The changed text from *Seconds* replaces that line in place and is not run until the next
    // tick.
    runner.load_macro_to_run(macro("w.mac", {"*Seconds*5*", "*After*"}));
    EXPECT_EQ(tick(), QStringList{"*Seconds*5*"});
    EXPECT_EQ(runner.lines().at(1), "*Hold*changed*");
    EXPECT_EQ(tick(), QStringList{"*Hold*changed*"});
    EXPECT_EQ(tick(), QStringList{"*Hold*changed*"});
    // After the release, the next tick runs *Hold* once more and gets the delete answer, and
    // *After* runs only on the tick after that.
    holding = false;
    EXPECT_EQ(tick(), QStringList{"*Hold*changed*"});
    EXPECT_EQ(tick(), QStringList{"*After*"});
    tick();
    EXPECT_TRUE(runner.lines().isEmpty());
}

TEST_F(MacroRunnerTest, EraseRemovesEveryBlockWhosePathHoldsTheName)
{
    const QString jingle = macro("M/jingle.mac", {"*Erase Macro*news*", "*Jingle*"});
    const QString news = macro("M/news.mac", {"*Hold*", "*N*"});
    const QString news2 = macro("M/NEWS2.mac", {"*Hold*"});
    const QString other = macro("M/other.mac", {"*Hold*"});
    // Queued as news, jingle, NEWS2, other, so news's *Hold* runs before jingle's erase.
    for (const QString& path : {news, jingle, news2, other})
        runner.load_macro_to_run(path);
    // The scan ends at the erase: the blocks after it do not run this tick.
    EXPECT_EQ(tick(), (QStringList{"*Hold*", "*Erase Macro*news*"}));
    // The erase removed both news.mac and NEWS2.mac, so the name matches regardless of case, while
    // other.mac and the erasing block stay.
    EXPECT_EQ(runner.lines(), (QStringList{"<<Macro Running>> " + jingle, "*Jingle*", " ",
                                           "<<Macro Running>> " + other, "*Hold*"}));

    // An erase with no name removes every block, the one that issued it included.
    runner.load_macro_to_run(macro("all.mac", {"*Erase Macro**"}));
    tick();
    EXPECT_TRUE(runner.lines().isEmpty());
}

TEST_F(MacroRunnerTest, TheEnableSwitchFreezesEveryMacro)
{
    runner.load_macro_to_run(macro("a.mac", {"*A1*", "*A2*"}));
    // Data waiting on com port 1 shows whether the tick touched the buffers.
    buffers.append(1, "data");
    runner.setEnable_macro(false);
    EXPECT_TRUE(tick().isEmpty());
    EXPECT_EQ(buffers.Com_data_buffer(1), "data");  // not even the buffers are emptied
    runner.setEnable_macro(true);
    EXPECT_EQ(tick(), QStringList{"*A1*"});
    EXPECT_EQ(buffers.Com_data_buffer(1), "");
}

TEST_F(MacroRunnerTest, AFullQueueRefusesFurtherFilesAndUnreadableFilesAreLogged)
{
    QStringList big;
    for (int i = 0; i < 5000; ++i)
        big.append(QStringLiteral("*Line*%1*").arg(i));
    runner.load_macro_to_run(macro("big.mac", big));
    // One heading plus 5000 lines; a lone block has no separator.
    EXPECT_EQ(runner.lines().size(), 5001);
    // The queue is full, so this file adds nothing to lines().
    runner.load_macro_to_run(macro("small.mac", {"*S*"}));
    EXPECT_EQ(runner.lines().size(), 5001);
    EXPECT_EQ(tick(), QStringList{"*Line*0*"});

    runner.Clear_macros();
    // A file that cannot be read queues nothing and writes an error log entry that names the
    // function.
    runner.load_macro_to_run(station.file("missing.mac"));
    EXPECT_TRUE(runner.lines().isEmpty());
    EXPECT_TRUE(station.read("Errors Encountered.txt").contains("Function load_macro_to_run"));

    // Relative paths are the station's; a macro may queue another, which the same
    // tick's scan reaches.
    macro("inner.mac", {"*Inner*"});
    runner.load_macro_to_run(macro("outer.mac", {"*Run Macro*Filename*inner.mac*"}));
    // The inner block is appended during the scan and runs its first line in that same tick.
    EXPECT_EQ(tick(), (QStringList{"*Run Macro*Filename*inner.mac*", "*Inner*"}));
}

TEST_F(MacroRunnerTest, ClearingFromInsideATickStopsEverything)
{
    runner.load_macro_to_run(macro("a.mac", {"*Clear Macro*", "*A2*"}));
    runner.load_macro_to_run(macro("b.mac", {"*B1*"}));
    // Clear empties the queue mid-scan, so neither a's *A2* nor b's *B1* ever runs.
    EXPECT_EQ(tick(), QStringList{"*Clear Macro*"});
    EXPECT_TRUE(runner.lines().isEmpty());
}
