#pragma once

#include <QtGlobal>

namespace zarvo::cataloguer {

// Colour numbers are signed 32-bit: from hexadecimal 80000000 on they name system
// colours by the low byte, below that they are RGB with red in the low byte.
inline constexpr qint32 kWindowBackgroundColour = static_cast<qint32>(0x80000005u);
inline constexpr qint32 kWindowTextColour = static_cast<qint32>(0x80000008u);

// A number read from a file as a colour: the 32-bit range, signed or unsigned form.
// False when the number cannot be one.
bool colourFromNumber(double number, qint32* colour);

} // namespace zarvo::cataloguer
