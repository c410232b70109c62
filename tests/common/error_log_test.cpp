/*
 * Tests the error log, which appends one line per error in the form "stamp --> routine message
 * number", stamped by the clock function it is given. The log starts over once the file is over
 * its size limit. trapErrors runs a step, logs any exception under the routine's name and reports
 * whether the step finished.
 */
#include "common/error_log.h"
#include "common/routine_error.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {
const QDateTime kStamp(QDate(2026, 12, 12), QTime(9, 5, 1));
}

// A positive number follows two spaces and -1 follows one, so the sign takes the place of the
// second space.
TEST(ErrorLog, WritesOneLineInTheLogLayout)
{
    TempStation station;
    ErrorLog log(station.file("Errors Encountered.txt"), [] { return kStamp; });
    log.Error_handle_all_modules(QStringLiteral("Sub Form_Load()"), QStringLiteral("File not found"), 53);
    log.Error_handle_all_modules(QStringLiteral("Function load_program"), QStringLiteral("Odd"), -1);
    EXPECT_EQ(station.read("Errors Encountered.txt"),
              QByteArray("12/12/2026 09:05:01 --> Sub Form_Load() File not found  53\r\n"
                         "12/12/2026 09:05:01 --> Function load_program Odd -1\r\n"));
}

// The limit is 1,000,000 bytes: a file of exactly that size is appended to, but one byte more and
// the file holds only the new line.
TEST(ErrorLog, StartsOverOnlyOnceTheLogReachesItsLimit)
{
    const struct {
        qint64 existing;
        bool restarted;
    } cases[] = {{1000000, false}, {1000001, true}, {1000050, true}};
    for (const auto& c : cases) {
        TempStation station;
        station.write("log.txt", QByteArray(c.existing, 'x'));
        ErrorLog log(station.file("log.txt"), [] { return kStamp; });
        log.Error_handle_all_modules(QStringLiteral("Sub X"), QStringLiteral("E"), 1);
        const QByteArray content = station.read("log.txt");
        const QByteArray line("12/12/2026 09:05:01 --> Sub X E  1\r\n");
        EXPECT_EQ(content.size(), c.restarted ? line.size() : c.existing + line.size()) << c.existing;
        EXPECT_TRUE(content.endsWith(line));
    }
}

// A RoutineError is logged with its own number, 53 for FileNotFound here, and any other std
// exception with 51 and its what() text; each throw makes trapErrors return false.
TEST(TrapErrors, ReportsUnderTheRoutineNameAndLetsTheCallerGoOn)
{
    TempStation station;
    ErrorLog log(station.file("log.txt"), [] { return kStamp; });
    int stepsRun = 0;
    EXPECT_FALSE(trapErrors(log, QStringLiteral("Sub Form_Load()"), [&] {
        ++stepsRun;
        throw RoutineError(QStringLiteral("File not found"), RoutineError::FileNotFound);
    }));
    EXPECT_FALSE(trapErrors(log, QStringLiteral("Sub Tick"), [&] { throw std::out_of_range("index"); }));
    EXPECT_TRUE(trapErrors(log, QStringLiteral("Sub Form_Load()"), [&] { ++stepsRun; }));
    EXPECT_EQ(stepsRun, 2);
    EXPECT_EQ(station.read("log.txt"), QByteArray("12/12/2026 09:05:01 --> Sub Form_Load() File not found  53\r\n"
                                                  "12/12/2026 09:05:01 --> Sub Tick index  51\r\n"));
}
