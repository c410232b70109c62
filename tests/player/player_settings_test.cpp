/*
 * Checks that PlayerSettingsValues keeps its settings as text and reads each numeric one through a
 * getter that takes the text's leading number, and that a fresh object starts at the default
 * constants.
 */
#include "player/models/player_settings.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(PlayerSettingsTest, NumericSettingsReadAsTheirLeadingNumber)
{
    struct Case
    {
        QString text;
        double number;
    };
    // Leading spaces are skipped and trailing text such as a unit is ignored, so " 6.5 s" reads
    // 6.5 and "12abc" reads 12; text with no leading number, empty text included, reads 0.
    for (const Case& c : {Case{"6", 6}, Case{" 6.5 s", 6.5}, Case{"-30", -30}, Case{"", 0}, Case{"abc", 0},
                          Case{"12abc", 12}}) {
        PlayerSettingsValues v;
        v.Song_fade_time = v.Cross_fade_percent = v.cross_fade_percent_talk = v.Max_spons_time =
            v.Log_of_no_of_days = v.reload_catalog_interval = c.text;
        for (double read : {v.songFadeTime(), v.crossFadePercent(), v.crossFadePercentTalk(),
                            v.maxSponsTime(), v.logOfNoOfDays(), v.reloadCatalogInterval()})
            EXPECT_DOUBLE_EQ(read, c.number) << c.text.toStdString();
    }
}

TEST(PlayerSettingsTest, InitialValuesAreTheDefaults)
{
    const PlayerSettingsValues v;
    EXPECT_EQ(v.songFadeTime(), kDefaultSongFadeTime);
    EXPECT_EQ(v.crossFadePercent(), kDefaultCrossFadePercent);
    EXPECT_EQ(v.crossFadePercentTalk(), kDefaultTalkCrossFadePercent);
    EXPECT_EQ(v.maxSponsTime(), kDefaultMaxSponsTime);
    EXPECT_EQ(v.reloadCatalogInterval(), kDefaultReloadCatalogInterval);
    EXPECT_EQ(v.Cross_fade_percent, "97");
    EXPECT_EQ(v.Song_fade_time, "5");
}
