#include "common/atomic_file.h"
#include "temp_station.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zarvo;

// Both ways of replacing a file leave the new content whole and no temporary file
// behind, and leave the old file alone when the new one cannot be written.
TEST(AtomicFile, ReplacesWholeAndLeavesNothingBehindWithOrWithoutAFlush)
{
    using Replace = bool (*)(const QString&, const QByteArray&, QString*);
    for (Replace replace : {&replaceFileAtomically, &replaceFileWithoutFlush}) {
        TempStation station;
        ASSERT_TRUE(replace(station.file("p.dat"), "first\r\n", nullptr));
        ASSERT_TRUE(replace(station.file("p.dat"), "second, longer\r\n", nullptr));
        ASSERT_TRUE(replace(station.file("p.dat"), "", nullptr));
        EXPECT_EQ(station.read("p.dat"), QByteArray());
        ASSERT_TRUE(replace(station.file("p.dat"), "last\r\n", nullptr));
        EXPECT_EQ(station.read("p.dat"), "last\r\n");
        EXPECT_EQ(QDir(station.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.dat"});

        QString error;
        EXPECT_FALSE(replace(station.file("no-such-folder/p.dat"), "x", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(station.exists("no-such-folder"));
        EXPECT_EQ(station.read("p.dat"), "last\r\n");
    }
}
