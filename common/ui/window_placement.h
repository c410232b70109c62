#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace zarvo {

// Where a top-level window of `size` opens, as the position of its frame: where it
// was last (`remembered`) while its title bar is on one of the screens, so a window
// can live on a second screen; otherwise in the primary screen's available area,
// centred when it fits and from its top-left corner when it does not. Never above or
// left of every screen, where a window manager would hide its title bar.
// `availableAreas` are the screens' available geometries, the primary first.
QPoint visibleWindowPosition(std::optional<QPoint> remembered, QSize size, const QList<QRect>& availableAreas);

// The same over the screens the application has now.
QPoint visibleWindowPosition(std::optional<QPoint> remembered, QSize size);

} // namespace zarvo
