/*
 * Checks the mapping between colour numbers and QColor. Plain numbers hold red in the low byte,
 * green in the next and blue in the one above. Numbers with the top bit set name a palette role by
 * their low byte. The tests use a palette with a different colour for each role, so looking up the
 * wrong role shows.
 */
#include "common/ui/colour_number.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

// A palette whose every role has its own colour, so a wrong role shows.
QPalette distinctPalette()
{
    QPalette palette;
    // Each role except NoRole gets channel values of 10, 20 and 30, each raised by the role's
    // index, so no two roles share a colour.
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole)
            palette.setColor(QPalette::ColorRole(role), QColor(10 + role, 20 + role, 30 + role));
    return palette;
}

} // namespace

TEST(ColourNumberTest, RgbNumbersHaveRedInTheLowByte)
{
    const QPalette palette = distinctPalette();
    struct Case
    {
        quint32 number;
        QColor colour;
    };
    for (const Case& c : {Case{0x000000, QColor(0, 0, 0)}, Case{0x0000FF, QColor(255, 0, 0)},
                          Case{0x00FF00, QColor(0, 255, 0)}, Case{0xFF0000, QColor(0, 0, 255)},
                          Case{0x123456, QColor(0x56, 0x34, 0x12)}, Case{0xC0FFFF, QColor(0xFF, 0xFF, 0xC0)},
                          // Bits above the blue byte below 0x80000000 do not change the colour.
                          Case{0x7F123456, QColor(0x56, 0x34, 0x12)}}) {
        // Cast to qint32 for colourFromNumber: numbers from 0x80000000 up become negative, and
        // those are the palette colours.
        EXPECT_EQ(colourFromNumber(qint32(c.number), palette), c.colour) << std::hex << c.number;
        // Only 24-bit numbers are checked in reverse, because the high bits of 0x7F123456 are
        // ignored and cannot come back from a colour.
        if (c.number <= 0xFFFFFF) {
            EXPECT_EQ(quint32(numberFromColour(c.colour)), c.number) << std::hex << c.number;
        }
    }
}

TEST(ColourNumberTest, SystemColoursComeFromThePaletteByTheirIndex)
{
    const QPalette palette = distinctPalette();
    struct Case
    {
        quint32 number;
        QPalette::ColorRole role;
    };
    // Each number is paired with the role it must give. The list is not in index order, so
    // 0x80000010 gives Dark and 0x80000011 gives PlaceholderText.
    for (const Case& c : {Case{0x80000005, QPalette::Base}, Case{0x80000008, QPalette::Text},
                          Case{0x8000000D, QPalette::Highlight}, Case{0x8000000E, QPalette::HighlightedText},
                          Case{0x8000000F, QPalette::Button}, Case{0x80000012, QPalette::ButtonText},
                          Case{0x80000010, QPalette::Dark}, Case{0x80000011, QPalette::PlaceholderText},
                          Case{0x80000018, QPalette::ToolTipBase}, Case{0x80000017, QPalette::ToolTipText},
                          // Only the low byte names the colour.
                          Case{0x80001205, QPalette::Base},
                          // An index no system colour has.
                          Case{0x8000001F, QPalette::Window}, Case{0x800000FF, QPalette::Window}}) {
        // An index with no system colour falls back to Window, as the last two cases show.
        EXPECT_EQ(colourFromNumber(qint32(c.number), palette), palette.color(c.role)) << std::hex << c.number;
    }
}
