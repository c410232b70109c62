/*
 * Checks the result MacroWaits gives for each wait command, using a manual clock, hooks and com
 * buffers that the tests set directly. A relative wait comes back as a "<Change>" line that holds
 * an absolute wait with the same condition. An absolute, signal, pulse or com wait answers delete
 * once its condition is met and do-not-delete until then. An empty result marks a command that
 * cannot be read. The fixture's run() sends a parsed command to the wait it names, so every test
 * drives the waits through command text alone.
 */
#include "common/clock.h"
#include "player/macros/macro_command.h"
#include "player/macros/macro_waits.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// 2007-03-20 is a Tuesday; 2007-03-19 a Monday.
class MacroWaitsTest : public ::testing::Test
{
protected:
    // Dispatch compares against the upper-cased name that MacroCommand gives, so mixed-case text
    // such as Wait Number of seconds still reaches its wait; any other name goes to the com data
    // wait.
    QString run(const QString& text) const
    {
        const MacroCommand command = MacroCommand::parse(text);
        const QString name = command.name();
        if (name == QLatin1String("WAIT FOR TIME"))
            return waits.waitForTime(command);
        if (name == QLatin1String("WAIT NUMBER OF SECONDS"))
            return waits.waitNumberOfSeconds(command);
        if (name == QLatin1String("WAIT FOR SIGNAL"))
            return waits.waitForSignal(command);
        if (name == QLatin1String("WAIT FOR PULSE"))
            return waits.waitForPulse(command);
        return waits.waitForComData(command);
    }
    void at(QDate date, QTime time) { clock.set(QDateTime(date, time)); }

    // Every wait reads the time through the lambda below, so clock.set and at() change what
    // MacroWaits sees.
    ManualClock clock{QDateTime(QDate(2007, 3, 20), QTime(10, 0, 0))};
    MacroHooks hooks;
    ComDataBuffers buffers;
    MacroWaits waits{[this] { return clock.now(); }, hooks, buffers};
};

// The prefix of every rewritten relative wait; the expected results append the computed date and
// time fields.
const QString kChange = QStringLiteral("<Change>*Wait for Time*Equals*dd/mm/yy hh:mm:ss*");

} // namespace

TEST_F(MacroWaitsTest, RelativeTimesBecomeTheNextAbsoluteMoment)
{
    // Each row sets its own present moment, then expects the next moment the relative form names.
    // For example, mm:ss 00:30:00 at 09:40:10 is past this hour's half, so it moves to 10:30:00,
    // while at 09:20:10 it stays at 09:30:00. Likewise ss 00:00:05 at 23:59:50 rolls over into the
    // next day.
    const struct {
        QDateTime now;
        QString command;
        QString result;
    } cases[] = {
        // Daily: 09:00 issued at 10:00 waits for tomorrow; 11:00 for today.
        {{QDate(2007, 3, 20), QTime(10, 0)}, "*Wait for Time*Equals*hh:mm:ss*09:00:00*", kChange + "21 Mar 07*09:00:00*"},
        {{QDate(2007, 3, 20), QTime(10, 0)}, "*Wait for Time*Equals*hh:mm:ss*11:00:00*", kChange + "20 Mar 07*11:00:00*"},
        // Weekly: Monday 08:00 issued on a Monday at 09:00 waits for next Monday.
        {{QDate(2007, 3, 19), QTime(9, 0)}, "*Wait for Time*Equals*Weekday hh:mm:ss*Monday*08:00:00*",
         kChange + "26 Mar 07*08:00:00*"},
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*Weekday hh:mm:ss*monday *08:00:00*",
         kChange + "26 Mar 07*08:00:00*"},
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*Weekday hh:mm:ss*Friday*08:00:00*",
         kChange + "23 Mar 07*08:00:00*"},
        // Weekly at midnight: today's weekday is not moved on.
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*Weekday*Tuesday*", kChange + "20 Mar 07*00:00:00*"},
        // Monthly: the 15th issued on the 20th waits for the 15th of next month.
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*dd hh:mm:ss*15 Mar 07*06:00:00*",
         kChange + "15 Apr 07*06:00:00*"},
        {{QDate(2007, 12, 20), QTime(9, 0)}, "*Wait for Time*Equals*dd hh:mm:ss*15 Mar 07*06:00:00*",
         kChange + "15 Jan 08*06:00:00*"},
        // The 31st in a 30-day month is its last day, never skipped.
        {{QDate(2007, 4, 2), QTime(9, 0)}, "*Wait for Time*Equals*dd hh:mm:ss*31 Mar 07*06:00:00*",
         kChange + "30 Apr 07*06:00:00*"},
        // Yearly.
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Greater*dd/mm hh:mm:ss*1 Jan 99*00:00:01*",
         "<Change>*Wait for Time*Greater*dd/mm/yy hh:mm:ss*1 Jan 08*00:00:01*"},
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*dd/mm hh:mm:ss*25 Dec 06*18:00:00*",
         kChange + "25 Dec 07*18:00:00*"},
        // Hourly and every minute.
        {{QDate(2007, 3, 20), QTime(9, 40, 10)}, "*Wait for Time*Equals*mm:ss*00:30:00*", kChange + "20 Mar 07*10:30:00*"},
        {{QDate(2007, 3, 20), QTime(9, 20, 10)}, "*Wait for Time*Equals*mm:ss*00:30:00*", kChange + "20 Mar 07*09:30:00*"},
        {{QDate(2007, 3, 20), QTime(23, 59, 50)}, "*Wait for Time*Equals*ss*00:00:05*", kChange + "21 Mar 07*00:00:05*"},
        // Forms and values that say nothing: dropped.
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*hh:mm*09:00:00*", ""},
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*hh:mm:ss*nine*", ""},
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*Weekday*Someday*", ""},
        {{QDate(2007, 3, 20), QTime(9, 0)}, "*Wait for Time*Equals*", ""},
    };
    // The dd form keeps only the day, so 15 issued in December moves into January of the next
    // year. The dd/mm form ignores the year written, so a target already past this year moves to
    // next year. Weekday names match regardless of case and trailing spaces.
    for (const auto& c : cases) {
        clock.set(c.now);
        EXPECT_EQ(run(c.command), c.result) << c.command.toStdString();
    }
}

TEST_F(MacroWaitsTest, AbsoluteTimesHoldUntilTheirConditionIsMet)
{
    // The target is 10:00:05 on the clock's day, so each case moves only the time around it.
    const QString target = QStringLiteral("*dd/mm/yy hh:mm:ss*20 Mar 07*10:00:05*");
    const struct {
        QTime now;
        QString condition;
        QString result;
    } cases[] = {
        {QTime(10, 0, 4), "Equals", "<Do Not Delete>"},  {QTime(10, 0, 5), "Equals", "<Delete>"},
        {QTime(10, 0, 6), "Greater", "<Delete>"},        {QTime(10, 0, 4), "Greater", "<Do Not Delete>"},
        {QTime(10, 0, 4), "Smaller", "<Delete>"},        {QTime(10, 0, 5), "Smaller", "<Do Not Delete>"},
        {QTime(10, 0, 4), "About", "<Delete>"},
    };
    // Equals and Greater hold before the target, Smaller holds once the target is reached, and an
    // unknown condition such as About answers delete at once.
    for (const auto& c : cases) {
        at(QDate(2007, 3, 20), c.now);
        EXPECT_EQ(run("*Wait for Time*" + c.condition + target), c.result) << c.condition.toStdString();
    }
    // The numeric date form the system parser also reads.
    at(QDate(2007, 3, 20), QTime(10, 0, 4));
    // With the clock one second short of the target, the numeric date must parse to the same
    // moment to give a hold.
    EXPECT_EQ(run("*Wait for Time*Equals*dd/mm/yy hh:mm:ss*20/03/07*10:00:05*"), "<Do Not Delete>");
}

TEST_F(MacroWaitsTest, SecondsBecomeAnAbsoluteWaitThatReadsBack)
{
    // Two seconds before midnight; -5 still waits five seconds forward, giving 00:00:03 on the
    // next day.
    at(QDate(2007, 3, 20), QTime(23, 59, 58));
    const QString changed = run("*Wait Number of seconds*-5*");
    EXPECT_EQ(changed, kChange + "21 Mar 07*00:00:03*");
    // Dropping the eight-character "<Change>" prefix leaves a command that the waits read as an
    // absolute wait.
    const QString line = changed.mid(8);
    EXPECT_EQ(run(line), "<Do Not Delete>");
    at(QDate(2007, 3, 21), QTime(0, 0, 3));
    EXPECT_EQ(run(line), "<Delete>");

    // Zero, a non-number and an extra field each give an empty result.
    EXPECT_EQ(run("*Wait Number of seconds*0*"), "");
    EXPECT_EQ(run("*Wait Number of seconds*none*"), "");
    EXPECT_EQ(run("*Wait Number of seconds*5*extra*"), "");
}

TEST_F(MacroWaitsTest, SignalPulseAndComDataAskTheirPorts)
{
    bool over = false;
    std::optional<bool> pulse;
    // Channel 3 is looked up as channel 2, so only that channel reports over the level once over
    // is set.
    hooks.level_over = [&](int channel) { return over && channel == 2; };
    // Returns nullopt for anything other than LPT 1 with this pattern, and otherwise whatever
    // pulse holds.
    hooks.pulseMatches = [&](int lpt, const QString& pattern) {
        return lpt == 1 && pattern == "(X)(1)" ? pulse : std::nullopt;
    };
    // The expected text passes through this hook before the comparison, so go is compared as GO.
    hooks.convert_to_string = [](const QString& text) { return text.toUpper(); };

    // Before over is set, Present holds and Absent deletes.
    EXPECT_EQ(run("*Wait for Signal*Channel 3*Present*"), "<Do Not Delete>");
    EXPECT_EQ(run("*Wait for Signal*Channel 3*Absent*"), "<Delete>");
    over = true;
    EXPECT_EQ(run("*Wait for Signal*Channel 3*Present*"), "<Delete>");
    EXPECT_EQ(run("*Wait for Signal*Channel 9*Present*"), "<Do Not Delete>");  // channel 1
    // An unknown state keeps the line.
    EXPECT_EQ(run("*Wait for Signal*Channel 3*Loud*"), "<Do Not Delete>");

    EXPECT_EQ(run("*Wait for Pulse*LPT 1*Equals*(X)(1)*"), "");  // no address
    pulse = true;
    // A match answers delete for Equals and hold for Not Equals; with no match the answers swap,
    // and the port and comparison words are read regardless of case.
    EXPECT_EQ(run("*Wait for Pulse*LPT 1*Equals*(X)(1)*"), "<Delete>");
    EXPECT_EQ(run("*Wait for Pulse*LPT 1*Not Equals*(X)(1)*"), "<Do Not Delete>");
    pulse = false;
    EXPECT_EQ(run("*Wait for Pulse*lpt 1*not equals*(X)(1)*"), "<Delete>");
    // LPT1 written without a space gives the same empty result as a missing address.
    EXPECT_EQ(run("*Wait for Pulse*LPT1*Equals*(X)(1)*"), "");

    const struct {
        QString buffer;
        QString comparison;
        QString result;
    } com[] = {
        {"", "Equals", "<Do Not Delete>"},
        {"GO", "Equals", "<Delete>"},
        {"GO!", "Equals", "<Do Not Delete>"},
        {"GO!", "Not Equals", "<Delete>"},
        {"GO", "Not Equals", "<Do Not Delete>"},
        {"LET GO NOW", "Is Contained in data", "<Delete>"},
        {"STOP", "Is Contained in data", "<Do Not Delete>"},
        {"STOP", "Is Not Contained in data", "<Delete>"},
        {"", "Is Not Contained in data", "<Do Not Delete>"},
        {"", "Whatever", "<Delete>"},
    };
    // Each case starts from empty buffers and puts its text on port 2 only. An empty buffer holds
    // for both Equals and Is Not Contained, while an unknown comparison deletes.
    for (const auto& c : com) {
        buffers.clear();
        buffers.append(2, c.buffer);
        EXPECT_EQ(run("*Wait for com data*Com2*" + c.comparison + "*go*"), c.result)
            << c.buffer.toStdString() << " " << c.comparison.toStdString();
    }
    // Without a port digit the wait deletes at once.
    EXPECT_EQ(run("*Wait for com data*Com*Equals*go*"), "<Delete>");  // no port digit
    EXPECT_EQ(run("*Wait for com data*Com7*Equals*go*"), "<Do Not Delete>");  // receives nothing
}
