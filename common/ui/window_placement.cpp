#include "common/ui/window_placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <algorithm>

namespace zarvo {
namespace {

// The part of the title bar a window manager needs in sight to let the operator grab
// the window: from its left end, this wide and this high, in pixels.
constexpr int kGripWidth = 120;
constexpr int kGripHeight = 20;

// Whether the grip lies on the screens, also when it spans two side by side.
bool titleBarOn(const QList<QRect>& areas, QPoint position, QSize size)
{
    QRegion screens;
    for (const QRect& area : areas)
        screens += area;
    const QRect grip(position, QSize(std::min(size.width(), kGripWidth), kGripHeight));
    return QRegion(grip).subtracted(screens).isEmpty();
}

} // namespace

QPoint visibleWindowPosition(std::optional<QPoint> remembered, QSize size, const QList<QRect>& availableAreas)
{
    if (availableAreas.isEmpty())
        return remembered.value_or(QPoint(0, 0));
    if (remembered && titleBarOn(availableAreas, *remembered, size))
        return *remembered;
    const QRect& primary = availableAreas.first();
    const int x = primary.left() + std::max(0, (primary.width() - size.width()) / 2);
    const int y = primary.top() + std::max(0, (primary.height() - size.height()) / 2);
    return QPoint(x, y);
}

QPoint visibleWindowPosition(std::optional<QPoint> remembered, QSize size)
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return visibleWindowPosition(remembered, size, areas);
}

} // namespace zarvo
