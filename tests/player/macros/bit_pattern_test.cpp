#include "player/macros/bit_pattern.h"
#include "player/macros/com_data_text.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

const QString kTwelveX = QStringLiteral("(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)(X)");

} // namespace

TEST(BitPatternTest, Testing)
{
    const struct {
        std::uint8_t value;
        QString pattern;
        BitPatternPart part;
        bool holds;
    } cases[] = {
        // LPT1's data register reading 00000101.
        {0x05, "(1)(0)(1)(X)(X)(X)(X)(X)", BitPatternPart::Data, true},
        {0x05, "(1)(1)(X)(X)(X)(X)(X)(X)", BitPatternPart::Data, false},
        {0x05, "(1)(0)(1)(0)(0)(0)(0)(0)", BitPatternPart::Data, true},
        {0x85, "(1)(0)(1)(0)(0)(0)(0)(0)", BitPatternPart::Data, false},
        // Any case; other characters are no symbols.
        {0x05, "1 x 1", BitPatternPart::Data, true},
        {0x05, "(x)[1]", BitPatternPart::Data, false},
        // "T" is no symbol when testing: the 1 after it tests bit 0.
        {0x01, "(T)(1)(0)", BitPatternPart::Data, true},
        {0x02, "(T)(1)", BitPatternPart::Data, false},
        // The second byte is tested by symbols 9 on; a pattern of 8 has none there.
        {0x00, "(1)(1)(1)(1)(1)(1)(1)(1)", BitPatternPart::SecondByte, true},
        {0x01, "(X)(X)(X)(X)(X)(X)(X)(X)(1)(X)(X)(0)", BitPatternPart::SecondByte, true},
        {0x09, "(X)(X)(X)(X)(X)(X)(X)(X)(1)(X)(X)(0)", BitPatternPart::SecondByte, false},
        {0x01, "(0)(0)(0)(0)(0)(0)(0)(0)(1)", BitPatternPart::SecondByte, true},
        // A "T" among the first eight moves a second-byte symbol into the data part.
        {0x80, "(T)(X)(X)(X)(X)(X)(X)(X)(1)", BitPatternPart::Data, true},
        {0x00, "(T)(X)(X)(X)(X)(X)(X)(X)(1)", BitPatternPart::SecondByte, true},
        // Symbols past bit 7 of a part are not tested.
        {0x00, "(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(0)(1)", BitPatternPart::SecondByte, true},
        {0xFF, "", BitPatternPart::Data, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check_bit_pattern(c.value, c.pattern, c.part), c.holds)
            << c.pattern.toStdString() << " on " << int(c.value) << " part " << int(c.part);
}

TEST(BitPatternTest, Setting)
{
    const struct {
        std::uint8_t value;
        QString pattern;
        BitPatternPart part;
        std::uint8_t result;
    } cases[] = {
        // (T) inverts bit 0 and leaves the others.
        {0x0F, "(T)(X)(X)(X)(X)(X)(X)(X)", BitPatternPart::Data, 0x0E},
        {0xF0, "(t)(X)(X)(X)(X)(X)(X)(X)", BitPatternPart::Data, 0xF1},
        {0x06, "(1)(0)(T)", BitPatternPart::Data, 0x01},
        {0x00, "(X)(X)(X)(X)(X)(X)(X)(1)", BitPatternPart::Data, 0x80},
        // Twelve symbols ending (1)(X)(X)(X): control bit 0 of the second byte is set.
        {0x00, "(T)(X)(X)(X)(X)(X)(X)(X)(1)(X)(X)(X)", BitPatternPart::SecondByte, 0x01},
        {0xFF, "(T)(X)(X)(X)(X)(X)(X)(X)(1)(X)(X)(X)", BitPatternPart::Data, 0xFE},
        {0xF0, "(X)(X)(X)(X)(X)(X)(X)(X)(0)(0)(0)(0)(0)(T)(X)(1)", BitPatternPart::SecondByte, 0xC0},
        // Beyond bit 7 nothing more is applied.
        {0x00, "(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)", BitPatternPart::Data, 0xFF},
        {0x00, "(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(1)(0)", BitPatternPart::SecondByte, 0xFF},
        {0x5A, kTwelveX, BitPatternPart::Data, 0x5A},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply_bit_pattern(c.value, c.pattern, c.part), c.result)
            << c.pattern.toStdString() << " on " << int(c.value) << " part " << int(c.part);
}

TEST(BitPatternTest, SecondByteJoinsStatusHighAndControlLow)
{
    EXPECT_EQ(secondByte(0xA5, 0x3C), 0xAC);
}

TEST(ComDataTextTest, ConvertToString)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"&H 48 49 0D 0A", QByteArray("\x48\x49\x0D\x0A")},
        {"&h 02 41 03", QByteArray("\x02\x41\x03")},
        {"&H 7 48", QByteArray("\x48")},
        {"&H 00 41", QByteArray("\x00\x41", 2)},
        {"&H   ff  80 ", QByteArray("\xFF\x80")},
        // A piece counts for the hexadecimal digits it starts with; none and it is dropped.
        {"&H 4G G4 0G 123", QByteArray("\x04")},
        {"&H", QByteArray()},
        {"PLAY", QByteArray("PLAY")},
        {" H 41", QByteArray(" H 41")},
        {QString::fromUtf8("caf\u00e9"), QByteArray("caf\xE9")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert_to_string(c.text), c.bytes) << c.text.toStdString();
}

TEST(ComDataTextTest, SettingsTextAndByteText)
{
    EXPECT_EQ(comPortSettingsText(" 9600 "), "9600,n,8,1");
    EXPECT_EQ(comDataText(QByteArray("\x02\x80\xFF", 3)), QString::fromUtf8("\x02\u20AC\u00FF"));
}
