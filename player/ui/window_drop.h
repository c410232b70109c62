#pragma once

#include "player/players/control_drag.h"

#include <QString>

#include <functional>

class QEvent;

namespace zarvo {

// What a drop target of the main window does with the two kinds of drag: a control of
// the window, or text naming the list the data comes from. A kind without a handler
// is refused.
struct WindowDropHandlers
{
    std::function<void(const ControlDrag&)> control;
    std::function<void(const QString&)> text = {};
};

// Handles a drag entering or a drop on a target widget; true when `event` was one of
// them (an event filter then stops it there).
bool handleWindowDrop(QEvent* event, const WindowDropHandlers& handlers);

} // namespace zarvo
