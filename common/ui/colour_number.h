#pragma once

#include <QColor>
#include <QPalette>

namespace zarvo {

// A colour number as the station files keep it, on screen: from 0 an RGB colour with
// red in the low byte, from 0x80000000 the system colour whose index is the low byte,
// taken from `palette`. An index no system colour has shows the window colour.
QColor colourFromNumber(qint32 number, const QPalette& palette);
// The same in the application's palette.
QColor colourFromNumber(qint32 number);
// The RGB colour number of a colour (its alpha is dropped).
qint32 numberFromColour(const QColor& colour);

} // namespace zarvo
