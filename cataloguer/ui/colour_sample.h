#pragma once

#include <QtGlobal>

class QWidget;

namespace zarvo::cataloguer {

// Shows a pair of colour numbers as the background and text of a button or sample.
void paintColour(QWidget* widget, qint32 background, qint32 text);

} // namespace zarvo::cataloguer
