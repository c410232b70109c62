#include "common/numbers.h"
#include "player/catalogue/leading_number.h"

#include <gtest/gtest.h>

using namespace zarvo;

// The catalogue's own reading of numbers must never differ from the station-wide one,
// neither in the forms it reads itself nor in those it hands on.
TEST(LeadingNumber, ReadsEveryFormAsNumericPrefixDoes)
{
    const char* const cases[] = {
        "205", " 12.5", "-2147483643", "+7", "0", "-0", ".5", "5.", "0.1", "99.999", "3.14159265358979",
        "123456789012345", "1234567890123456", "0000000000000000001", "00:03", "\t42\r", "12abc", "12.34.5",
        "", "abc", "-", "+.", "1.5E1", "2D2", "1e", "1e+", "&H10", "&HFFFF", "&O17", "1 2", "- 5", "7 ",
        "16777215", "-.25", "4.000000000000001",
    };
    for (const char* text : cases) {
        const double expected = numericPrefix(QString::fromLatin1(text));
        const double got = leadingNumber(QByteArrayView(text));
        EXPECT_EQ(got, expected) << '"' << text << '"';
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << '"' << text << '"';
    }
}
