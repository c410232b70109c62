/*
 * Converts a number to a 32-bit colour, rounding it first and folding unsigned values above the
 * signed range down.
 */
#include "colours.h"

#include <cmath>

namespace zarvo::cataloguer {

bool colourCodeFromNumber(double number, qint32* colour)
{
    // NaN fails both range tests, so it returns false.
    const double whole = std::nearbyint(number);
    if (whole >= -2147483648.0 && whole <= 2147483647.0) {
        *colour = static_cast<qint32>(whole);
        return true;
    }
    // Hexadecimal system colours are often written out unsigned (2147483653).
    if (whole > 2147483647.0 && whole <= 4294967295.0) {
        *colour = static_cast<qint32>(static_cast<quint32>(whole));
        return true;
    }
    return false;
}

} // namespace zarvo::cataloguer
