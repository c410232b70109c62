/*
 * Converts colour numbers to QColor and back, and paints a widget with a pair of them.
 */
#include "colour_number.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace zarvo::cataloguer {

QColor colourFromNumber32(qint32 number)
{
    const auto bits = static_cast<quint32>(number);
    // With the top bit set, the low byte picks a palette role of the running application instead
    // of an RGB value. Any byte not listed falls back to Window.
    if (bits & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (bits & 0xFF) {
        case 5: return palette.color(QPalette::Base);        // window background
        case 8: return palette.color(QPalette::Text);        // window text
        case 15: return palette.color(QPalette::Button);     // button face
        case 18: return palette.color(QPalette::ButtonText); // button text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        default: return palette.color(QPalette::Window);
        }
    }
    // Red sits in the low byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

qint32 numberFromColour(const QColor& colour)
{
    // Alpha is dropped and the top bit is never set, so a system colour picked in a dialog comes
    // back as plain RGB.
    return static_cast<qint32>(static_cast<quint32>(colour.red()) | (static_cast<quint32>(colour.green()) << 8) |
                               (static_cast<quint32>(colour.blue()) << 16));
}

void paintColour(QWidget* widget, qint32 background, qint32 text)
{
    widget->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                              .arg(colourFromNumber32(background).name(), colourFromNumber32(text).name()));
}

} // namespace zarvo::cataloguer
