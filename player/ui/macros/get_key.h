#pragma once

#include <QDialog>

#include <functional>

class QLabel;

namespace zarvo {

// Get_key: waits for one key and binds it to the command being assigned. On the first
// key release the key's token (without its "*") and the command make a keyboard line.
class GetKey : public QDialog
{
    Q_OBJECT
public:
    using AddLine = std::function<void(const QString& tokenWithoutStar, const QString& command)>;

    GetKey(const QString& command, AddLine addLine, QWidget* parent = nullptr);

    QLabel* Script_command() const { return scriptCommand_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QLabel* scriptCommand_;
    AddLine addLine_;
    bool done_ = false;
};

} // namespace zarvo
