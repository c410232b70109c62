/*
 * Checks the line-based text file helpers and the atomic replacement beneath them. The tests cover
 * splitting text into lines, writing lines with CRLF endings in Windows-1252 and reading them
 * back, and a replacement that cannot be made leaving the old file as it was. TempStation supplies
 * a scratch folder with raw reads and writes.
 */
#include "common/atomic_file.h"
#include "common/text_file.h"
#include "temp_station.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zarvo;

TEST(TextFile, SplitsCrLfAndLoneLfAndKeepsAnUnendedLastLine)
{
    // A final line with no ending is kept, empty text gives no lines, and a blank line between
    // endings stays as an empty line. A carriage return without a following line feed stays inside
    // its line.
    const struct {
        const char* content;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"mixed\r\nends\nhere", {"mixed", "ends", "here"}},
        {"cr\rinside\r\n", {"cr\rinside"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTextLines(QString::fromLatin1(c.content)), c.lines) << c.content;
}

TEST(TextFile, WritesCrLfWindows1252AndReadsItBack)
{
    TempStation station;
    // U+00BE is outside ASCII; the expected bytes show it written as the single byte 0xBE.
    const QStringList lines{QStringLiteral("KEYBOARD_COMMAND=<\u00BE>*Track>*"), QStringLiteral("x = 1")};
    ASSERT_TRUE(writeTextLinesAtomically(station.file("t.txt"), lines));
    EXPECT_EQ(station.read("t.txt"), QByteArray("KEYBOARD_COMMAND=<\xBE>*Track>*\r\nx = 1\r\n"));
    EXPECT_EQ(readTextLines(station.file("t.txt")), lines);
    // A missing file gives an empty optional rather than an empty list, so callers can tell an
    // absent file from an empty one.
    EXPECT_FALSE(readTextLines(station.file("missing.txt")).has_value());
}

TEST(AtomicFile, FailureLeavesTheOldFileWhole)
{
    TempStation station;
    station.write("keep.txt", "old content");
    // A plain replacement first, showing that the path works before the failing case.
    ASSERT_TRUE(replaceFileAtomically(station.file("keep.txt"), "new content"));
    EXPECT_EQ(station.read("keep.txt"), QByteArray("new content"));

    // A directory that refuses new files: the temporary file cannot be made.
    QDir().mkpath(station.file("locked"));
    station.write("locked/keep.txt", "old content");
    // Without write permission on the folder no new entry can be made in it, which the replacement
    // needs, while the file itself stays writable.
    QFile::setPermissions(station.file("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    const bool written = replaceFileAtomically(station.file("locked/keep.txt"), "new content", &error);
    // Write permission is restored before the checks, so the scratch folder can still be deleted
    // afterwards.
    QFile::setPermissions(station.file("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!written) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(station.read("locked/keep.txt"), QByteArray("old content"));
    } else {
        // Running as root ignores the permission; the replacement must then be whole.
        EXPECT_EQ(station.read("locked/keep.txt"), QByteArray("new content"));
    }
}
