/*
 * Writes player.ini into a temporary station, reads it back through Read_config_file and checks
 * the settings it yields. These are the catalogue directories, the file pattern, the default
 * volume, the loudness target and the start-next level, along with the default each falls back to.
 */
#include "cataloguer/cataloguer_config.h"

#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;

TEST(CataloguerConfig, ReadsDirectoriesPatternAndVolume)
{
    TempStation station;
    // Keys match in any case and may have spaces around the equals sign. A leading * makes a
    // directory relative to the station, a trailing slash is added, and empty values are skipped.
    station.write("player.ini", crlf({"SONG_SEARCH_DIRECTORY=/srv/music", "song_search_directory = *relative/dir/",
                                      "SONG_SEARCH_DIRECTORY=", "PLAYABLE_EXTENSION=mp3", "PLAYABLE_EXTENSION=",
                                      "PLAYABLE_EXTENSION= wav ", "DEFAULT_VOLUME_PERCENT=75", "OTHER=1"}));
    const auto config = Read_config_file(station.file("player.ini"), station.path(), testErrorLog(station.file("log")));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->catalogueDirectories, QStringList({"/srv/music/", station.path() + "relative/dir/"}));
    // Extensions are trimmed, given a *. prefix and joined with semicolons, and nameFilters splits
    // them back apart.
    EXPECT_EQ(config->filePattern, "*.mp3;*.wav");
    EXPECT_EQ(config->nameFilters(), QStringList({"*.mp3", "*.wav"}));
    EXPECT_EQ(config->defaultVolumePercent, 75);
}

TEST(CataloguerConfig, DefaultsWithoutTheKeysAndNothingWithoutTheFile)
{
    TempStation station;
    const auto log = testErrorLog(station.file("log"));
    // With no player.ini the result is empty rather than a config of defaults.
    EXPECT_FALSE(Read_config_file(station.file("player.ini"), station.path(), log));

    station.write("player.ini", crlf({"DEFAULT_VOLUME_PERCENT=0"}));
    const auto config = Read_config_file(station.file("player.ini"), station.path(), log);
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->catalogueDirectories.isEmpty());
    EXPECT_EQ(config->filePattern, "*.wav;*.mp3;*.avi;*.mpeg;*.prg;*.wma;*.prg;*.fil;*.mac");
    // A volume of 0 is not kept and falls back to 100.
    EXPECT_EQ(config->defaultVolumePercent, 100);
}

TEST(CataloguerConfig, LoudnessTargetAndStartNextRule)
{
    struct Case
    {
        const char* target;
        const char* cue;
        std::optional<double> lufs;
        double cueNextDb;
    };
    // Each case sets both keys or neither. A unit after the number is accepted. An empty, negative
    // or unreadable cue level gives 10, and an empty or positive target gives no target.
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt, 10},
        {"LOUDNESS_TARGET_LUFS=-18", "CUE_NEXT_DB=12.5", -18, 12.5},
        {"loudness_target_lufs = -23 LUFS", "CUE_NEXT_DB=0", -23, 0},
        {"LOUDNESS_TARGET_LUFS=-23", "CUE_NEXT_DB=", -23, 10},
        {"LOUDNESS_TARGET_LUFS=", "CUE_NEXT_DB=-3", std::nullopt, 10},
        {"LOUDNESS_TARGET_LUFS=6", "CUE_NEXT_DB=x", std::nullopt, 10},
    };
    TempStation station;
    // The same station is reused, and player.ini is overwritten on each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue ? c.cue : "no keys");
        QByteArray ini = crlf({"SONG_SEARCH_DIRECTORY=/srv/music"});
        if (c.target)
            ini += crlf({c.target, c.cue});
        station.write("player.ini", ini);
        const auto config = Read_config_file(station.file("player.ini"), station.path(), testErrorLog(station.file("log")));
        ASSERT_TRUE(config);
        EXPECT_EQ(config->loudnessTargetLufs, c.lufs);
        EXPECT_EQ(config->cueNextDb, c.cueNextDb);
    }
}
