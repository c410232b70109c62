#pragma once

#include <QColor>

class QWidget;

namespace zarvo::cataloguer {

// Colour numbers on screen: RGB with red in the low byte, or a system colour.
QColor colourFromNumber32(qint32 number);
qint32 numberFromColour(const QColor& colour);

// Shows `number` as the background of a button or sample.

void paintColour(QWidget* widget, qint32 background, qint32 text);

} // namespace zarvo::cataloguer
