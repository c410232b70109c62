/*
 * Sets the given background and text colours on a widget's palette; with no widget, or neither
 * colour given, it returns without change.
 */
#include "player/ui/paint_area.h"

#include "common/ui/colour_number.h"

#include <QPalette>
#include <QWidget>

namespace zarvo {

void paintArea(QWidget* widget, std::optional<ColourNumber> back, std::optional<ColourNumber> text)
{
    if (!widget || (!back && !text))
        return;
    QPalette palette = widget->palette();
    if (back) {
        palette.setColor(QPalette::Window, colourFromNumber(qint32(*back)));
        // Without auto-fill the Window colour would not be painted behind the widget.
        widget->setAutoFillBackground(true);
    }
    if (text)
        palette.setColor(QPalette::WindowText, colourFromNumber(qint32(*text)));
    widget->setPalette(palette);
}

} // namespace zarvo
