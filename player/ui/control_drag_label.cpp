#include "player/ui/control_drag_label.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace zarvo {

ControlDragLabel::ControlDragLabel(const QString& controlName, QWidget* parent, int index)
    : QLabel(parent), index_(index)
{
    setObjectName(controlName);
}

void ControlDragLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void ControlDragLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressed_ = false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kControlDragMimeType), ControlDrag{objectName(), index_}.encode());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

} // namespace zarvo
