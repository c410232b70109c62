/*
 * Tests an append that writes each line in Windows-1252 ending with CRLF, creates a missing file,
 * and on failure reports an error and leaves the file as it was.
 */
#include "common/atomic_append.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(AtomicAppend, AddsLinesAfterTheOldContentAndCreatesMissingFiles)
{
    const struct {
        const char* before; // nullptr: no file yet
        QStringList lines;
        const char* after;
    } cases[] = {
        {nullptr, {"a"}, "a\r\n"},
        {"old\r\n", {"b", "c"}, "old\r\nb\r\nc\r\n"},
        {"lf only\n", {"d"}, "lf only\nd\r\n"},
        {"unended", {"e"}, "unended\r\ne\r\n"},
        {"", {"\u00E9t\u00E9"}, "\xE9t\xE9\r\n"},
    };
    for (const auto& c : cases) {
        TempStation station;
        if (c.before)
            station.write("f.txt", c.before);
        QString error;
        EXPECT_TRUE(appendTextLinesAtomically(station.file("f.txt"), c.lines, &error)) << error.toStdString();
        EXPECT_EQ(station.read("f.txt"), QByteArray(c.after)) << c.after;
    }
}

// The character that Windows-1252 cannot hold fails the whole call, so even the "ok" line before
// it is not written.
TEST(AtomicAppend, LeavesTheFileAloneWhenALineCannotBeWrittenInWindows1252)
{
    TempStation station;
    station.write("f.txt", "kept\r\n");
    QString error;
    EXPECT_FALSE(appendTextLinesAtomically(station.file("f.txt"), {QStringLiteral("ok"), QStringLiteral("\u4E2D")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(station.read("f.txt"), QByteArray("kept\r\n"));
}

TEST(AtomicAppend, FailsWithoutTheDirectory)
{
    TempStation station;
    QString error;
    // A missing directory is not created; the call fails with an error text instead.
    EXPECT_FALSE(appendTextLinesAtomically(station.file("no/such/dir/f.txt"), {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
}
