#include "player/ui/password_prompt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

namespace zarvo {

PasswordPrompt passwordInputBoxes(QWidget* parent)
{
    QPointer<QWidget> owner(parent);
    PasswordPrompt prompt;
    prompt.askNow = [owner](const QString& text, const QString& title) {
        bool ok = false;
        const QString answer = QInputDialog::getText(owner, title, text, QLineEdit::Password, QString(), &ok);
        return ok ? answer : QString();
    };
    prompt.askLater = [owner](const QString& text, const QString& title,
                              std::function<void(const QString&)> answered) {
        auto* box = new QInputDialog(owner);
        box->setObjectName(QStringLiteral("lock_command_password"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(title);
        box->setLabelText(text);
        box->setTextEchoMode(QLineEdit::Password);
        QObject::connect(box, &QInputDialog::finished, box, [box, answered = std::move(answered)](int result) {
            answered(result == QDialog::Accepted ? box->textValue() : QString());
        });
        box->open();
    };
    return prompt;
}

} // namespace zarvo
