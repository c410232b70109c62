#pragma once

#include "player/players/control_drag.h"

#include <QLabel>
#include <QPoint>
#include <QString>

namespace zarvo {

// A label the operator drags onto a player row, a cart or the catalogue browser. The
// drop target learns which control was dragged from its name and index, carried as
// kControlDragMimeType.
class ControlDragLabel : public QLabel
{
    Q_OBJECT

public:
    // `index` is the label's place in its row array, -1 when it stands alone; the
    // object name is the control name, followed by "_" and the index when it has one.
    ControlDragLabel(const QString& controlName, QWidget* parent = nullptr, int index = -1);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString controlName_;
    int index_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

} // namespace zarvo
