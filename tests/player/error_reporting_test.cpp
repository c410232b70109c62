/*
 * Checks that error messages reach both the on-screen error list and the "Errors Encountered.txt"
 * log. ErrorListModel keeps a bounded list of lines, and when given a FoldedErrorLog it also
 * writes each report as one log line under its routine's name. The fixture builds a TempStation, a
 * ManualClock and a Station over both, in that member order. Its tests drive repeated messages
 * through the clock to check the hourly folding of repeats and when the Errors tab is selected for
 * the operator.
 */
#include "common/folded_error_log.h"
#include "common/windows1252.h"
#include "player/core/station.h"
#include "player/macros/macro_interpreter.h"
#include "player/models/error_list_model.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// Gives prefix plus i for each i from from up to but not including to, so ("a", 0, 3) gives a0,
// a1, a2; the exclusive end matches the counts used in the expectations.
QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList lines;
    for (int i = from; i < to; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

class StationErrorsTest : public ::testing::Test
{
protected:
    QStringList errorLogLines() const
    {
        // The log is read as Windows-1252 and split on CRLF; SkipEmptyParts drops the empty piece
        // after the last line's terminator.
        return decodeWindows1252(dir.read(QStringLiteral("Errors Encountered.txt")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Moves the manual clock to that time on the fixture's own day, so at(10, 0, 30) means
    // 25/10/2026 10:00:30.
    void at(int hours, int minutes, int seconds = 0) { clock.set(QDateTime(QDate(2026, 10, 25), QTime(hours, minutes, seconds))); }
    // The test never writes News.prg into the station directory, so each call of this macro
    // reports "Error Program Does Not Exist".
    void loadMissingProgram() { station.macros().Run_Macro_command(QStringLiteral("*Load Program*Player 1*Filename*News.prg*")); }
    LogFileTab tab() { return station.window().selectedLogFileTab(); }

    TempStation dir;
    ManualClock clock{QDateTime(QDate(2026, 10, 25), QTime(9, 0, 0))};
    // The station takes the directory and the clock, so both must be declared above it to be
    // constructed first.
    Station station{dir.path(), clock};
};

} // namespace

TEST(ErrorListModelTest, KeepsTheLastThousandLines)
{
    ErrorListModel errors;
    errors.report(QStringLiteral("Sub A()"), numbered("a", 0, 600));
    errors.addError(QStringLiteral("single"));
    errors.report(QStringLiteral("Sub B()"), numbered("b", 0, 500));
    // 600 + 1 + 500 = 1101 lines; keeping the last 1000 drops the 101 oldest, a0 to a100, so the
    // list starts at a101.
    EXPECT_EQ(errors.entries(), numbered("a", 101, 600) + QStringList{"single"} + numbered("b", 0, 500));
    // Row 0 of the model is the oldest line kept.
    EXPECT_EQ(errors.data(errors.index(0)).toString(), "a101");
}

TEST(ErrorListModelTest, AMessageGoesToTheErrorLogAsOneLineUnderItsRoutine)
{
    TempStation dir;
    const QDateTime now(QDate(2026, 3, 29), QTime(1, 59, 0));
    // The log and the folder read the same fixed time, so every written line is stamped 29/03/2026
    // 01:59:00.
    ErrorLog log(dir.file(QStringLiteral("Errors Encountered.txt")), [&] { return now; });
    FoldedErrorLog folded(log, [&] { return now; });
    ErrorListModel errors(&folded);
    // The list keeps each part exactly as given, including the empty first part and the trailing
    // space of "in Bracket ", while the log flattens the parts into one line after the routine
    // name.
    errors.report(QStringLiteral("Function Auto_program_run"),
                  {QString(), QStringLiteral("Unable to meet time"), QStringLiteral("in Bracket "),
                   QStringLiteral("29/03/26 10:00:00"), QStringLiteral("29/03/26 10:30:00")});
    // The embedded CRLF stays in the list entry but is a space in the log, so one report still
    // gives one log line.
    errors.report(QStringLiteral("Sub Script()"), {QStringLiteral("x = (\r\nError: broken")});
    EXPECT_EQ(errors.entries(), (QStringList{"", "Unable to meet time", "in Bracket ", "29/03/26 10:00:00",
                                             "29/03/26 10:30:00", "x = (\r\nError: broken"}));
    // Each log line is the timestamp, "-->", the routine and the message, then two spaces, a 0 and
    // CRLF.
    EXPECT_EQ(dir.read(QStringLiteral("Errors Encountered.txt")),
              "29/03/2026 01:59:00 --> Function Auto_program_run Unable to meet time in Bracket 29/03/26 10:00:00 "
              "29/03/26 10:30:00  0\r\n"
              "29/03/2026 01:59:00 --> Sub Script() x = ( Error: broken  0\r\n");
}

TEST_F(StationErrorsTest, RepeatedRunMessagesAreListedEachTimeAndLoggedOnceAnHourWithTheirCount)
{
    const QString missing = dir.file(QStringLiteral("News.prg"));
    const QString logged = "Function load_program Error Program Does Not Exist " + missing + "  0";
    loadMissingProgram();
    at(9, 20);
    loadMissingProgram();
    at(9, 40);
    loadMissingProgram();
    const QStringList message{"Error Program Does Not Exist", missing};
    // The list gets every report: the two-line message three times, at 09:00, 09:20 and 09:40.
    EXPECT_EQ(station.errors().entries(), message + message + message);
    // Only the first occurrence is written; the repeats at 09:20 and 09:40 are held back and
    // counted.
    EXPECT_EQ(errorLogLines(), QStringList{"25/10/2026 09:00:00 --> " + logged});

    // The reload timer's tick after the hour writes the count.
    at(10, 0, 30);
    // The test calls the reload timer's handler itself, just after the hour has passed.
    station.reload_catalog_timer_Timer();
    // Two repeats follow the logged one, the later of them at 09:40.
    const QString count = " (repeated 2 more times, the last at 25/10/2026 09:40:00)";
    EXPECT_EQ(errorLogLines(),
              (QStringList{"25/10/2026 09:00:00 --> " + logged,
                           "25/10/2026 10:00:30 --> Function load_program Error Program Does Not Exist " + missing +
                               count + "  0"}));
}

TEST_F(StationErrorsTest, MessagesSelectTheErrorsTabOnceUntilTheOperatorHasLooked)
{
    // The test starts from the Files tab so the switch to Errors can be seen.
    station.window().selectLogFileTab(LogFileTab::Files);
    loadMissingProgram();
    EXPECT_EQ(tab(), LogFileTab::Errors);

    // The operator goes back to the log; the same message, and others, leave it there.
    station.window().selectLogFileTab(LogFileTab::Log);
    loadMissingProgram();
    station.macros().Run_Macro_command(QStringLiteral("*Load Program*Carts*Filename*Carts.prg*"));
    // The Carts.prg load adds a different message, yet the tab stays where the operator put it.
    EXPECT_EQ(tab(), LogFileTab::Log);
    // A list emptied by the program is not a look by the operator.
    station.errors().clear();
    loadMissingProgram();
    EXPECT_EQ(tab(), LogFileTab::Log);

    // The operator chooses "Errors", then goes back: the next message shows it again.
    station.window().selectLogFileTab(LogFileTab::Errors);
    // Here the look is recorded through seenByOperator; only then may the next message switch the
    // tab again.
    station.errors().seenByOperator();
    station.window().selectLogFileTab(LogFileTab::Log);
    loadMissingProgram();
    EXPECT_EQ(tab(), LogFileTab::Errors);
    station.window().selectLogFileTab(LogFileTab::Auto);
    loadMissingProgram();
    // After that switch, the operator's choice of Auto again stands against further messages.
    EXPECT_EQ(tab(), LogFileTab::Auto);
}
