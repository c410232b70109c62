#include "player/core/station.h"

#include "common/windows1252.h"
#include "temp_station.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zarvo;

namespace {

class StationTest : public ::testing::Test
{
protected:
    TempStation dir;
    ManualClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0))};
    Station station{dir.path(), clock};

    QString errorLogText() const { return decodeWindows1252(dir.read(QStringLiteral("Errors Encountered.txt"))); }
};

TEST_F(StationTest, StartUpInAnEmptyStationWritesTheDefaultSettings)
{
    station.Form_Load();
    EXPECT_TRUE(station.Error_checking());
    EXPECT_EQ(station.maximumEntries(), 200000);
    EXPECT_EQ(station.playedOutputFileName(), "Logged_output.log");
    EXPECT_EQ(station.settings().values().Song_fade_time, "6");
    EXPECT_EQ(station.settings().values().Catalog_filename, "c:\\music");
    EXPECT_TRUE(dir.read("player.ini").startsWith("SONG_SEARCH_DIRECTORY=" + QDir(dir.path()).absolutePath().toUtf8() +
                                                   "/music/\r\n"));
    EXPECT_FALSE(dir.exists("Errors Encountered.txt"));
}

TEST_F(StationTest, SettingsThatCannotBeReadAreLoggedUnderFormLoadAndStartUpGoesOn)
{
    QDir(dir.path()).mkdir("player.ini");
    station.Form_Load();
    EXPECT_TRUE(errorLogText().startsWith("01/06/2024 09:00:00 --> Sub Form_Load() ")) << errorLogText().toStdString();
    EXPECT_EQ(station.maximumEntries(), 200000);
    EXPECT_EQ(station.playedOutputFileName(), "Logged_output.log");
    EXPECT_EQ(station.settings().values().Song_fade_time, "5");
}

TEST_F(StationTest, ErrorLogIsStampedWithStationTime)
{
    dir.write("player.ini", "TIME_SHIFT=-90\r\n");
    station.Form_Load();
    station.errorLog().Error_handle_all_modules("Sub Test()", "Failed", 5);
    EXPECT_EQ(errorLogText(), "01/06/2024 08:58:30 --> Sub Test() Failed  5\r\n");
}

} // namespace
