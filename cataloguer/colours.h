#pragma once

#include "common/system_colours.h"

#include <QtGlobal>

namespace zarvo::cataloguer {

// A number read from a file as a colour: the 32-bit range, signed or unsigned form.
// False when the number cannot be one.
bool colourCodeFromNumber(double number, qint32* colour);

} // namespace zarvo::cataloguer
