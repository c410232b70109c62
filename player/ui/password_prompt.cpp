#include "player/ui/password_prompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace zarvo {
namespace {

// Room beside the caption for the window manager's icon and buttons, in pixels.
constexpr int kTitleBarExtras = 160;

// A masked question wide enough that a window manager shows its whole caption
// ("Lock/Unlock Player"), however short the prompt.
QInputDialog* makeQuestion(QWidget* owner, const QString& text, const QString& title)
{
    auto* box = new QInputDialog(owner);
    box->setWindowTitle(title);
    box->setLabelText(text);
    box->setTextEchoMode(QLineEdit::Password);
    const QFontMetrics captionFont(QApplication::font("QMdiSubWindowTitleBar"));
    box->setMinimumWidth(captionFont.horizontalAdvance(title) + kTitleBarExtras);
    return box;
}

} // namespace

PasswordPrompt passwordInputBoxes(QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    PasswordPrompt prompt;
    prompt.askNow = [owner](const QString& text, const QString& title) {
        // The owner may go while the box waits (the program closing): then so does the box.
        QPointer<QInputDialog> box = makeQuestion(owner, text, title);
        box->setObjectName(QStringLiteral("lock_password"));
        const bool ok = box->exec() == QDialog::Accepted;
        const QString answer = ok && box ? box->textValue() : QString();
        delete box.data();
        return answer;
    };
    prompt.askLater = [owner](const QString& text, const QString& title,
                              std::function<void(const QString&)> answered) {
        QInputDialog* box = makeQuestion(owner, text, title);
        box->setObjectName(QStringLiteral("lock_command_password"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QInputDialog::finished, box, [box, answered = std::move(answered)](int result) {
            answered(result == QDialog::Accepted ? box->textValue() : QString());
        });
        box->open();
    };
    prompt.tell = [owner](const QString& text, const QString& title) {
        // Shown without waiting: the answer may come from a box a command opened.
        auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, owner);
        box->setObjectName(QStringLiteral("lock_message"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    return prompt;
}

} // namespace zarvo
