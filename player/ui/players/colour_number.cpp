/*
 * Turns a stored colour number into a QColor, either by unpacking its RGB bytes or by looking up a
 * system colour in the given palette.
 */
#include "player/ui/players/colour_number.h"

namespace zarvo {

QColor colourFromNumber(qint32 number, const QPalette& palette)
{
    const auto value = quint32(number);
    // With the high bit clear, the bytes from low to high are red, green and blue, so 0x00FF8000
    // gives red 0x00, green 0x80 and blue 0xFF.
    if ((value & 0x80000000u) == 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    switch (value & 0xFF) {
    case 5:   // window background
        return palette.color(QPalette::Base);
    case 8:   // window text
    case 18:  // button text
        return palette.color(QPalette::Text);
    case 15:  // button face
        return palette.color(QPalette::Button);
    case 13:  // highlight
        return palette.color(QPalette::Highlight);
    // Any other system colour number falls back to the window colour.
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace zarvo
