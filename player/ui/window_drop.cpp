/*
 * Treats a drag entering or a drop on a main-window target as a control drag or as text, and
 * checks for a control drag first. The drop itself goes to the matching handler, and the event
 * counts as handled whether or not a handler exists.
 */
#include "player/ui/window_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace zarvo {

bool handleWindowDrop(QEvent* event, const WindowDropHandlers& handlers)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
        return false;
    // The cast also holds for a drag-enter event, because QDragEnterEvent derives from QDropEvent
    // through QDragMoveEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const QString controlFormat = QString::fromLatin1(kControlDragMimeType);
    const bool control = handlers.control && data->hasFormat(controlFormat);
    const bool text = !control && handlers.text && data->hasText();
    // Neither kind has a handler, so the event is consumed but not accepted, and the drag is
    // refused.
    if (!control && !text)
        return true;
    if (event->type() == QEvent::Drop) {
        if (control)
            handlers.control(ControlDrag::decode(data->data(controlFormat)));
        else
            handlers.text(data->text());
    }
    drop->acceptProposedAction();
    return true;
}

} // namespace zarvo
