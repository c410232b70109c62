#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace zarvo {

// A station colour number as a colour: non-negative numbers are RGB with red in the
// low byte; from 0x80000000 the low byte names a system colour, taken from the palette.
QColor colourFromNumber(qint32 number, const QPalette& palette);

} // namespace zarvo
