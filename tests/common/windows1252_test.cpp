/*
 * Checks that Windows-1252 decoding and encoding round-trip every byte value, map the characters
 * listed for single bytes in both directions, and report text the code page cannot hold. It also
 * checks how splitKeyValueLine splits a line at its first '=', trims both sides and upper-cases
 * the key.
 */
#include "common/key_value_line.h"
#include "common/windows1252.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(Windows1252, EveryByteSurvivesDecodeAndEncode)
{
    // All 256 byte values appear once, so a decoder that gives one QChar per byte must return
    // exactly 256 characters.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    // The flag starts false, so the EXPECT_TRUE below shows that encoding sets it and does not
    // merely leave it untouched.
    bool lossless = false;
    EXPECT_EQ(encodeWindows1252(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Windows1252, MapsTheHighControlRangeToItsCharacters)
{
    const struct {
        char byte;
        char16_t character;
    } cases[] = {{'\x80', u'\u20AC'}, {'\x92', u'\u2019'}, {'\x9F', u'\u0178'}, {'\xBE', u'\u00BE'}, {'\xBC', u'\u00BC'}};
    for (const auto& c : cases) {
        EXPECT_EQ(decodeWindows1252(QByteArray(1, c.byte)), QString(QChar(c.character)));
        EXPECT_EQ(encodeWindows1252(QString(QChar(c.character))), QByteArray(1, c.byte));
    }
}

TEST(Windows1252, ReportsTextItCannotHold)
{
    // The flag starts true, so the check below shows that encoding clears it when a character has
    // no byte.
    bool lossless = true;
    // Each character outside the code page becomes one '?', and the characters around it are kept
    // in place.
    EXPECT_EQ(encodeWindows1252(QStringLiteral("a\u4E2Db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(fitsWindows1252(QStringLiteral("\u0416")));
    EXPECT_TRUE(fitsWindows1252(QStringLiteral("Caf\u00E9 \u20AC5")));
}

TEST(KeyValueLine, SplitsAtTheFirstEqualsTrimsAndUpperCasesTheKey)
{
    const struct {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"Song_fade_time = 6", "SONG_FADE_TIME", "6"},
        {"COLOUR_LIST=Play colour= 12632319", "COLOUR_LIST", "Play colour= 12632319"},
        {"  key  =  ", "KEY", ""},
        {"=value", "", "value"},
    };
    // The cases show that only the first '=' splits, that a value may end up empty after trimming,
    // and that an empty key is still a valid split.
    for (const auto& c : cases) {
        const auto kv = splitKeyValueLine(QString::fromLatin1(c.line));
        ASSERT_TRUE(kv.has_value()) << c.line;
        EXPECT_EQ(kv->key, QString::fromLatin1(c.key));
        EXPECT_EQ(kv->value, QString::fromLatin1(c.value));
    }
    // A line with no '=' at all gives no result, rather than a pair with empty parts.
    EXPECT_FALSE(splitKeyValueLine(u"no equals here").has_value());
}
