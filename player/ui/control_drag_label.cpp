/*
 * A QLabel that starts a copy drag once a left press has moved at least the platform's drag
 * distance. The drag carries the label's control name and index, encoded by ControlDrag under
 * kControlDragMimeType.
 */
#include "player/ui/control_drag_label.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace zarvo {

ControlDragLabel::ControlDragLabel(const QString& controlName, QWidget* parent, int index)
    : QLabel(parent), controlName_(controlName), index_(index)
{
    setObjectName(index < 0 ? controlName : controlName + QStringLiteral("_%1").arg(index));
}

void ControlDragLabel::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears pressed_, so only a left press can start a drag.
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void ControlDragLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    // pressed_ is cleared before exec, so a single press produces only one drag.
    pressed_ = false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kControlDragMimeType), ControlDrag{controlName_, index_}.encode());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

} // namespace zarvo
