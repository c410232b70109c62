/*
 * Checks the reading of a leading number from text, and the writing of numbers in the text form
 * the station files hold. numericPrefix and integerPrefix read, while numberText and
 * numberTextWithSign write. The last test confirms that what is written reads back as the same
 * double.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

using namespace zarvo;

TEST(NumericPrefix, ReadsTheNumberAtTheStartOfATextLikeTheFilesExpect)
{
    // Text with no leading number gives 0. Blanks inside a number are skipped (1 2 3 gives 123), D
    // works as an exponent like E (2D2 gives 200), a dangling exponent is dropped, &H and &O read
    // hex and octal, and a short hex such as &HFFFF reads as signed (-1).
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},           {"abc", 0},        {"12abc", 12},      {"  42  ", 42},      {"-3.5", -3.5},
        {"+7", 7},         {".001", 0.001},   {"3.6.1", 3.6},     {"1 2 3", 123},      {"1e3", 1000},
        {"2D2", 200},      {"5e", 5},         {"&HC0FFFF", 12648447}, {"&H80000005", -2147483643.0},
        {"&HFFFF", -1},    {"&O17", 15},      {"-", 0},           {"97%", 97},         {"True", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numericPrefix(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumericPrefix, IntegerPrefixRoundsHalfToEvenAndRejectsHugeValues)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value beyond the integer
    // range gives 0, not a clamped number.
    EXPECT_EQ(integerPrefix(u"2.5"), 2);
    EXPECT_EQ(integerPrefix(u"3.5"), 4);
    EXPECT_EQ(integerPrefix(u"-1.6"), -2);
    EXPECT_EQ(integerPrefix(u"1e20"), 0);
}

TEST(NumberText, WritesNumbersAsTheFilesHoldThem)
{
    // The plain form drops the zero before a decimal point (.5) and uses E notation with a signed
    // two-digit exponent from 1e15 up and at 1e-5. The signed form puts a blank where zero or a
    // positive number has no minus. 1/3 is written with fifteen significant digits.
    const struct {
        double value;
        const char* plain;
        const char* signed_;
    } cases[] = {
        {0, "0", " 0"},
        {6, "6", " 6"},
        {-1, "-1", "-1"},
        {3.6, "3.6", " 3.6"},
        {0.5, ".5", " .5"},
        {-0.25, "-.25", "-.25"},
        {3.7074, "3.7074", " 3.7074"},
        {45000.5, "45000.5", " 45000.5"},
        {1.0 / 3.0, ".333333333333333", " .333333333333333"},
        {123456789012345.0, "123456789012345", " 123456789012345"},
        {1e15, "1E+15", " 1E+15"},
        {0.00001, "1E-05", " 1E-05"},
        {0.0001, ".0001", " .0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.plain)) << c.value;
        EXPECT_EQ(numberTextWithSign(c.value), QString::fromLatin1(c.signed_)) << c.value;
    }
}

TEST(NumberText, ReadsBackWhatItWrites)
{
    // Each value goes through the signed form, which has the leading blank, to check that reading
    // skips that blank and loses no digits.
    for (double v : {0.1, 2.75, 98.0, 12648447.0, 46000.123456, -7.5})
        EXPECT_DOUBLE_EQ(numericPrefix(numberTextWithSign(v)), v);
}
