/*
 * Tests a log that folds repeated errors: the first line for a given routine and message is
 * written at once, and repeats within the hour after it are only counted. The count is written as
 * a "(repeated N more times, the last at ...)" line when flushExpired finds the hour over, when
 * the folded log is destroyed, or when the clock goes back. The fixture gives the error log and
 * the folded log the same settable clock and reads the file back as lines.
 */
#include "common/folded_error_log.h"
#include "common/windows1252.h"
#include "temp_station.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <optional>

using namespace zarvo;

namespace {

// A folded log over "Errors Encountered.txt" of a temporary station, on a clock the
// test sets.
class FoldedErrorLogTest : public ::testing::Test
{
protected:
    // Both logs read now through their clock functions, so moving it here moves time for
    // everything the test writes.
    void at(const char* time) { now = QDateTime(QDate(2026, 10, 25), QTime::fromString(QString::fromLatin1(time))); }
    QStringList lines() const
    {
        // The file is Windows-1252 with CRLF endings; empty pieces are skipped, so the final CRLF
        // adds no line.
        return decodeWindows1252(station.read(QStringLiteral("Errors Encountered.txt")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    TempStation station;
    QDateTime now{QDate(2026, 10, 25), QTime(0, 0)};
    ErrorLog log{station.file(QStringLiteral("Errors Encountered.txt")), [this] { return now; }};
    // The optional lets a test destroy the folded log with reset(). Being declared after log, it
    // is also destroyed before the log it writes to.
    std::optional<FoldedErrorLog> folded{std::in_place, log, [this] { return now; }};
};

const QString kRun = QStringLiteral("Function Auto_program_run");
const QString kLoad = QStringLiteral("Function load_program");
const QString kUnmet = QStringLiteral("Unable to meet time in Bracket 10:00:00 10:30:00");

} // namespace

// The hour counts from the first line at 09:00: at 09:59:59 nothing is flushed, and at 10:00:00
// the two repeats are written, stamped with the flush time.
TEST_F(FoldedErrorLogTest, ALineRepeatedWithinTheHourIsCountedAndToldOnceTheHourIsOver)
{
    at("09:00:00");
    folded->write(kRun, kUnmet);
    at("09:10:00");
    folded->write(kRun, kUnmet);
    folded->flushExpired();
    at("09:59:59");
    folded->write(kRun, kUnmet);
    folded->flushExpired();
    EXPECT_EQ(lines(), QStringList{"25/10/2026 09:00:00 --> Function Auto_program_run " + kUnmet + "  0"});

    at("10:00:00");
    folded->flushExpired();
    EXPECT_EQ(lines(), (QStringList{"25/10/2026 09:00:00 --> Function Auto_program_run " + kUnmet + "  0",
                                    "25/10/2026 10:00:00 --> Function Auto_program_run " + kUnmet +
                                        " (repeated 2 more times, the last at 25/10/2026 09:59:59)  0"}));
    // The hour after that starts with the line written afresh.
    at("10:05:00");
    folded->write(kRun, kUnmet);
    EXPECT_EQ(lines().last(), "25/10/2026 10:05:00 --> Function Auto_program_run " + kUnmet + "  0");
}

// Routine and message together identify a line. Counts are written in the order their lines first
// came, and the line first seen at 09:02 is still inside its hour at 10:01.
TEST_F(FoldedErrorLogTest, EachLineKeepsItsOwnCountAndTheCountsComeInTheOrderTheLinesFirstCame)
{
    at("09:00:00");
    folded->write(kRun, kUnmet);
    at("09:01:00");
    folded->write(kLoad, QStringLiteral("Error Program Does Not Exist /st/news.prg"));
    at("09:02:00");
    folded->write(kRun, kUnmet);
    folded->write(kLoad, QStringLiteral("Error Program Does Not Exist /st/news.prg"));
    folded->write(kRun, kUnmet);
    // The same text under another routine is another line.
    folded->write(kLoad, kUnmet);
    // The hours of the first two lines are over, in the order they came; the third's is not.
    at("10:01:00");
    folded->flushExpired();
    EXPECT_EQ(lines(),
              (QStringList{"25/10/2026 09:00:00 --> Function Auto_program_run " + kUnmet + "  0",
                           "25/10/2026 09:01:00 --> Function load_program Error Program Does Not Exist /st/news.prg  0",
                           "25/10/2026 09:02:00 --> Function load_program " + kUnmet + "  0",
                           "25/10/2026 10:01:00 --> Function Auto_program_run " + kUnmet +
                               " (repeated 2 more times, the last at 25/10/2026 09:02:00)  0",
                           "25/10/2026 10:01:00 --> Function load_program Error Program Does Not Exist /st/news.prg"
                           " (repeated 1 more time, the last at 25/10/2026 09:02:00)  0"}));
}

// On destruction, counts still open are written with the current time; the Jingle line had no
// repeats, so it gets no count line.
TEST_F(FoldedErrorLogTest, ClosingTheLogTellsTheCountsItStillHolds)
{
    at("23:50:00");
    folded->write(kRun, kUnmet);
    at("23:55:00");
    folded->write(kRun, kUnmet);
    folded->write(kLoad, QStringLiteral("Can't Find Jingle.wav"));
    at("23:58:30");
    folded.reset();
    EXPECT_EQ(lines(), (QStringList{"25/10/2026 23:50:00 --> Function Auto_program_run " + kUnmet + "  0",
                                    "25/10/2026 23:55:00 --> Function load_program Can't Find Jingle.wav  0",
                                    "25/10/2026 23:58:30 --> Function Auto_program_run " + kUnmet +
                                        " (repeated 1 more time, the last at 25/10/2026 23:55:00)  0"}));
}

// Time going back ends the count at once: the count line is written with the new time, and then
// the line is written afresh to start a new count.
TEST_F(FoldedErrorLogTest, AClockSetBackEndsTheCount)
{
    at("09:30:00");
    folded->write(kRun, kUnmet);
    folded->write(kRun, kUnmet);
    at("09:29:00");
    folded->write(kRun, kUnmet);
    EXPECT_EQ(lines(), (QStringList{"25/10/2026 09:30:00 --> Function Auto_program_run " + kUnmet + "  0",
                                    "25/10/2026 09:29:00 --> Function Auto_program_run " + kUnmet +
                                        " (repeated 1 more time, the last at 25/10/2026 09:30:00)  0",
                                    "25/10/2026 09:29:00 --> Function Auto_program_run " + kUnmet + "  0"}));
}
