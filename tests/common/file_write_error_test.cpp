/*
 * Tests that fileWriteError names the path in its message and gives PathNotFound when the folder
 * is missing, or 75 for other failures.
 */
#include "common/file_write_error.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(FileWriteError, NamesThePathAndTellsAMissingFolderFromOtherFailures)
{
    TempStation station;
    // The "gone" folder does not exist in the station, which makes the number PathNotFound.
    const RoutineError missing = fileWriteError(station.file("gone/f.txt"), "No such file");
    EXPECT_EQ(missing.number(), RoutineError::PathNotFound);
    EXPECT_EQ(QString::fromStdString(missing.what()), station.file("gone/f.txt") + ": No such file");

    const RoutineError other = fileWriteError(station.file("f.txt"), "Disk full");
    EXPECT_EQ(other.number(), 75);
}
