/*
 * Paints a widget's background and text through a style sheet, turning each colour number into a
 * colour with zarvo::colourFromNumber.
 */
#include "colour_sample.h"

#include "common/ui/colour_number.h"

#include <QWidget>

namespace zarvo::cataloguer {

void paintColour(QWidget* widget, qint32 background, qint32 text)
{
    widget->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                              .arg(zarvo::colourFromNumber(background).name(), zarvo::colourFromNumber(text).name()));
}

} // namespace zarvo::cataloguer
