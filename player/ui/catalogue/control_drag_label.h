#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

namespace zarvo {

// A label the operator drags onto a player row or a cart. The drop target learns which
// control was dragged from its name, carried as kControlDragMimeType.
inline constexpr char kControlDragMimeType[] = "application/x-zarvo-control";

class ControlDragLabel : public QLabel
{
    Q_OBJECT

public:
    ControlDragLabel(const QString& controlName, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

} // namespace zarvo
