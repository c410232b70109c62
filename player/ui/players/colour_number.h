#pragma once

#include <QColor>
#include <QPalette>

namespace zarvo {

// A colour number as the station files keep it: RGB with red in the low byte, or
// from 0x80000000 a system colour named by the low byte, taken from `palette`.
QColor colourFromNumber(qint32 number, const QPalette& palette);

} // namespace zarvo
