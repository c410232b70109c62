/*
 * Table tests for the played_report text helpers. They cover play lengths, splitting a path into
 * title and folder, padded catalogue numbers, song types, the percent-encoded stream query and
 * day-number text.
 */
#include "player/played/played_report.h"

#include <gtest/gtest.h>

using namespace zarvo;
namespace pr = zarvo::played_report;

// Whole seconds are never rounded up: 59.999 shows 59 seconds and .00, and a negative length shows
// as zero.
TEST(PlayedReport, DurationKeepsWholeSecondsAndTheRoundedHundredths)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {185.37, "00:03:05.37"}, {0, "00:00:00.00"},      {180, "00:03:00.00"},
        {3661.5, "01:01:01.50"}, {59.999, "00:00:59.00"}, {-4, "00:00:00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pr::durationText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// The title drops the folder and the last extension, so a name with no dot, or with only a leading
// dot, has an empty title. The folder keeps its trailing separator, backslash or slash.
TEST(PlayedReport, TitleAndFolderOfCataloguePathsAndNativeCartNames)
{
    const struct {
        const char* file;
        const char* title;
        const char* folder;
    } cases[] = {
        {"Rock\\Song.mp3", "Song", "Rock\\"},
        {"Rock\\Sub\\a.b.mp3", "a.b", "Rock\\Sub\\"},
        {"top.wav", "top", ""},
        {"Rock\\noextension", "", "Rock\\"},
        {"Rock\\.hidden", "", "Rock\\"},
        {"/station/carts/jingle.wav", "jingle", "/station/carts/"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pr::title(QString::fromLatin1(c.file)), QString::fromLatin1(c.title)) << c.file;
        EXPECT_EQ(pr::folder(QString::fromLatin1(c.file)), QString::fromLatin1(c.folder)) << c.file;
    }
}

// The number field is right-aligned in ten characters, and a longer number keeps its last ten. A
// sponsor is always A. Otherwise P needs a number that does not read as zero, so "7abc" is P while
// "0", "----" and "" are S.
TEST(PlayedReport, CatalogueNumberFieldAndSongType)
{
    EXPECT_EQ(pr::catalogueNumberField(u"12"), QStringLiteral("        12"));
    EXPECT_EQ(pr::catalogueNumberField(u"12345678901"), QStringLiteral("2345678901"));
    EXPECT_EQ(pr::catalogueNumberField(u""), QString(10, ' '));

    const struct {
        const char* number;
        bool sponsor;
        const char* type;
    } cases[] = {{"12", true, "A"}, {"12", false, "P"}, {"----", true, "A"},
                 {"----", false, "S"}, {"", false, "S"}, {"0", false, "S"}, {"7abc", false, "P"}};
    for (const auto& c : cases)
        EXPECT_EQ(pr::songType(QString::fromLatin1(c.number), c.sponsor), QString::fromLatin1(c.type)) << c.number;
}

TEST(PlayedReport, StreamDataEncodesEverythingButUnreservedCharactersOfTheTitle)
{
    EXPECT_EQ(pr::streamData(u"Song", u"", false, 180), QStringLiteral("&title=Song&songtype=S&duration=180000"));
    // 185.3719 s becomes 185371 ms, so milliseconds are cut, not rounded. A character Windows-1252
    // lacks is sent as '?', which encodes as %3F.
    EXPECT_EQ(pr::streamData(u"A b-c_d.e~f", u"12", false, 185.3719),
              QStringLiteral("&title=A%20b-c_d.e~f&songtype=P&duration=185371"));
    // A name cannot end the request line, add a header or a parameter.
    EXPECT_EQ(pr::streamData(u"x&songtype=A HTTP/1.0\r\nHost: evil", u"", true, 1),
              QStringLiteral("&title=x%26songtype%3DA%20HTTP%2F1.0%0D%0AHost%3A%20evil&songtype=A&duration=1000"));
    // Windows-1252 bytes, as the station's files hold the title.
    EXPECT_EQ(pr::streamData(u"Caf\u00E9 \u20AC \u4E2D", u"", false, 0),
              QStringLiteral("&title=Caf%E9%20%80%20%3F&songtype=S&duration=0"));
}

// At most fifteen significant digits are printed, and a whole day number keeps its trailing dot.
TEST(PlayedReport, DayNumberText)
{
    EXPECT_EQ(pr::dayNumberText(46000.5), QStringLiteral("46000.5"));
    EXPECT_EQ(pr::dayNumberText(46000.25), QStringLiteral("46000.25"));
    EXPECT_EQ(pr::dayNumberText(46000), QStringLiteral("46000."));
    EXPECT_EQ(pr::dayNumberText(46000.123456789012345), QStringLiteral("46000.123456789"));
}
