/*
 * Tests reading, saving and deleting a category settings file, and the two fractions derived from
 * its percentages. Each reading test writes a CRLF file into a temporary station directory and
 * passes it to Read_settings with an error log in the same directory, so a test can look in
 * log.txt for reported problems. A value that fails to parse or falls outside its range leaves the
 * default in place. A save followed by a read gives back the same settings, except for file name
 * format text after a line break.
 */
#include "cataloguer/category_settings.h"

#include "cataloguer_test_support.h"
#include "temp_station.h"

#include <gtest/gtest.h>

using namespace zarvo::cataloguer;

class CategorySettingsTest : public ::testing::Test
{
protected:
    // Overwrites any earlier category.csf from the same test, then reads it back; exists, when
    // given, is passed through so the caller learns whether Read_settings found the file.
    CategorySettings read(const QByteArray& content, bool* exists = nullptr)
    {
        station.write("category.csf", content);
        return Read_settings(station.file("category.csf"), log, exists);
    }

    TempStation station;
    // Declared after station because members are built in declaration order and the log's path
    // comes from the station.
    zarvo::ErrorLog log = testErrorLog(station.file("log.txt"));
};

TEST_F(CategorySettingsTest, MissingFileGivesTheBuiltInDefaults)
{
    // Starts true, so the false checked below must have been set by Read_settings.
    bool exists = true;
    const CategorySettings s = Read_settings(station.file("nothing.csf"), log, &exists);
    EXPECT_FALSE(exists);
    // A missing file gives settings equal to a default-constructed object, and the checks below
    // pin each default, so a change to any of them shows up here.
    EXPECT_EQ(s, CategorySettings{});
    EXPECT_EQ(s.crossFadePercent, "98");
    EXPECT_EQ(s.talkTimePercent, "99");
    EXPECT_EQ(s.volumePercent, "100");
    EXPECT_EQ(s.timesPerDay, ".001");
    EXPECT_EQ(s.backgroundColour, static_cast<qint32>(0x80000005u));
    EXPECT_EQ(s.textColour, static_cast<qint32>(0x80000008u));
}

TEST_F(CategorySettingsTest, ValuesOutsideTheirRangeKeepTheDefault)
{
    // Each case gives one line of the file, the member it should set (as a pointer to member), and
    // the text that member holds afterwards.
    const struct {
        const char* line;
        QString CategorySettings::*field;
        const char* expected;
    } cases[] = {
        {"DEFAULT_VOLUME=0", &CategorySettings::volumePercent, "100"},
        {"DEFAULT_VOLUME=80", &CategorySettings::volumePercent, "80"},
        {"default_volume = 80.50 percent", &CategorySettings::volumePercent, "80.5"},
        {"DEFAULT_VOLUME=101", &CategorySettings::volumePercent, "100"},
        {"TALK_TIME_PERCENT=0", &CategorySettings::talkTimePercent, "99"},
        {"TALK_TIME_PERCENT=95", &CategorySettings::talkTimePercent, "95"},
        {"DEFAULT_CROSS_FADE_PERCENT=150", &CategorySettings::crossFadePercent, "98"},
        {"DEFAULT_CROSS_FADE_PERCENT= 90 ", &CategorySettings::crossFadePercent, "90"},
        {"NUMBER_OF_TIMES_PER_DAY=-1", &CategorySettings::timesPerDay, ".001"},
        {"NUMBER_OF_TIMES_PER_DAY=0", &CategorySettings::timesPerDay, "0"},
        {"NUMBER_OF_TIMES_PER_DAY=04.50", &CategorySettings::timesPerDay, "4.5"},
        {"EXIST_FILENAME_FORMAT=<*SONG_NAME*>=x", &CategorySettings::fileNameFormat, "<*SONG_NAME*>=x"},
    };
    for (const auto& c : cases) {
        const CategorySettings s = read(QByteArray(c.line) + "\r\n");
        // Each case reads a fresh one-line file and streams its line into the failure message.
        // Keys match in any case, blanks and trailing words are dropped, and numbers are
        // rewritten, so 80.50 becomes 80.5 and 04.50 becomes 4.5. Volume 0 or 101, talk time 0,
        // cross fade 150 and times per day -1 keep the default, while 0 times per day is accepted.
        EXPECT_EQ(s.*(c.field), QString::fromLatin1(c.expected)) << c.line;
    }
}

TEST_F(CategorySettingsTest, FlagsColoursAndRegenerateSettings)
{
    bool exists = false;
    // Mixes accepted lines with a line lacking '=', an unknown key and a flag index past the end,
    // to show that each is skipped or reported without stopping the read.
    const CategorySettings s = read(crlf({"CHECK_FOR_CAT_NO=1", "PAID_SPONORSHIP=1.0",
                                          "colour_list=ain default BACKGROUND colour= 255",
                                          "COLOUR_LIST=AIN Default Foreground colour=&H80000012",
                                          "COLOUR_LIST=Other colour=7", "REGEN_SETTING_3=1", "REGEN_SETTING_5=1",
                                          "REGEN_SETTING_9=1", "no equals sign here", "UNKNOWN=3"}),
                                     &exists);
    EXPECT_TRUE(exists);
    EXPECT_TRUE(s.generateCatalogueNumber);
    EXPECT_TRUE(s.paidSponsorship);
    // The lower-case colour_list line still sets the background, and the blank after '=' is
    // allowed; '&H' gives the text colour in hexadecimal, and a COLOUR_LIST entry with another
    // name changes neither colour.
    EXPECT_EQ(s.backgroundColour, 255);
    EXPECT_EQ(s.textColour, static_cast<qint32>(0x80000012u));
    EXPECT_TRUE(s.regenerateEveryRun());
    // Only indexes 3 and 5 are set; REGEN_SETTING_9 has no slot among the eight and changes
    // nothing.
    EXPECT_EQ(s.regenerate, (std::array<int, 8>{0, 0, 0, 1, 0, 1, 0, 0}));
    // the ninth flag does not exist: reported, the rest of the file still read
    EXPECT_TRUE(station.read("log.txt").contains("Function Read_settings Subscript out of range  9"));

    // Values 2 and yes leave both flags off, while 1 and 1.0 above turned them on.
    const CategorySettings off = read(crlf({"CHECK_FOR_CAT_NO=2", "PAID_SPONORSHIP=yes"}));
    EXPECT_FALSE(off.generateCatalogueNumber);
    EXPECT_FALSE(off.paidSponsorship);
}

TEST_F(CategorySettingsTest, SaveWritesTheLinesInOrderAndReadsBackTheSame)
{
    CategorySettings s;
    s.generateCatalogueNumber = true;
    s.backgroundColour = 65280;
    s.crossFadePercent = "90";
    s.volumePercent = "80";
    s.timesPerDay = "4";
    s.paidSponsorship = true;
    s.regenerate[3] = 1;
    s.fileNameFormat = "<*SONG_NAME*> -(<*ARTIST*>)\r\nsecond line";
    s.createFileNameFormat = "<*ARTIST*>";
    // Save_settings writes the keys in a fixed order, the text colour as a signed decimal, every
    // REGEN_SETTING line from 0 to 7, and only the part of fileNameFormat before its line break.
    ASSERT_TRUE(Save_settings(station.file("category.csf"), s, log));
    EXPECT_EQ(station.read("category.csf"),
              crlf({"CHECK_FOR_CAT_NO=1", "COLOUR_LIST=AIN Default Background colour= 65280",
                    "COLOUR_LIST=AIN Default Foreground colour=-2147483640", "DEFAULT_CROSS_FADE_PERCENT=90",
                    "DEFAULT_VOLUME=80", "NUMBER_OF_TIMES_PER_DAY=4", "TALK_TIME_PERCENT=99", "PAID_SPONORSHIP=1",
                    "REGEN_SETTING_0=0", "REGEN_SETTING_1=0", "REGEN_SETTING_2=0", "REGEN_SETTING_3=1",
                    "REGEN_SETTING_4=0", "REGEN_SETTING_5=0", "REGEN_SETTING_6=0", "REGEN_SETTING_7=0",
                    "EXIST_FILENAME_FORMAT=<*SONG_NAME*> -(<*ARTIST*>)", "CREATE_FILENAME_FORMAT=<*ARTIST*>"}));

    // The reread settings match the saved ones except the file name format, which lost its second
    // line when written.
    CategorySettings expected = s;
    expected.fileNameFormat = "<*SONG_NAME*> -(<*ARTIST*>)";
    EXPECT_EQ(Read_settings(station.file("category.csf"), log), expected);

    // system colours survive the trip as well
    CategorySettings system;
    // With its top bit set this colour is negative as a qint32, and saving and reading it back
    // must keep that value.
    system.backgroundColour = static_cast<qint32>(0x8000000Fu);
    ASSERT_TRUE(Save_settings(station.file("category.csf"), system, log));
    EXPECT_EQ(Read_settings(station.file("category.csf"), log), system);

    ASSERT_TRUE(Delete_Settings(station.file("category.csf"), log));
    EXPECT_FALSE(station.exists("category.csf"));
}

TEST_F(CategorySettingsTest, DerivedFractionsHaveTheirFloors)
{
    const struct {
        const char* cross;
        const char* talk;
        double crossFraction;
        double talkFraction;
    } cases[] = {{"98", "99", 0.02, 0.01}, {"150", "100", 0, 0.02}, {"50", "120", 0.5, 0.02}};
    for (const auto& c : cases) {
        CategorySettings s;
        s.crossFadePercent = c.cross;
        s.talkTimePercent = c.talk;
        EXPECT_NEAR(s.crossFraction(), c.crossFraction, 1e-12) << c.cross;
        EXPECT_NEAR(s.talkFraction(), c.talkFraction, 1e-12) << c.talk;
    }
}
