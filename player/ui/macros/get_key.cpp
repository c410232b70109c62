/*
 * Shows the command being assigned and waits for one key. Key presses are swallowed. The first
 * release that maps to a key code is turned into a token, handed with the command to the callback,
 * and then the dialog accepts. Cancel takes no focus and rejects the dialog.
 */
#include "player/ui/macros/get_key.h"

#include "player/macros/key_token.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo {

GetKey::GetKey(const QString& command, AddLine addLine, QWidget* parent)
    : QDialog(parent), addLine_(std::move(addLine))
{
    setObjectName(QStringLiteral("Get_key"));
    setWindowTitle(QStringLiteral("Please Press Keys To Assign Script Command"));
    scriptCommand_ = new QLabel(command, this);
    scriptCommand_->setObjectName(QStringLiteral("Script_command"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Every key belongs to the window, even Space and Return: none may press "Cancel".
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scriptCommand_);
    layout->addWidget(cancel);
    setFocusPolicy(Qt::StrongFocus);
}

void GetKey::keyPressEvent(QKeyEvent* event)
{
    // Accepting the press stops it from propagating to the parent window; the binding is made only
    // on release.
    event->accept();
}

void GetKey::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // done_ stops a second release, such as the modifier let go after the key, from adding another
    // line before the dialog closes.
    if (done_ || event->isAutoRepeat())
        return;
    const int code = virtualKeyCode(event->key(), event->modifiers());
    if (code == 0)
        return;
    done_ = true;
    QString token = keyToken(code, modifierBits(event->modifiers()));
    // chop(1) drops the token's last character, the "*" that keyboard lines leave out.
    token.chop(1);
    addLine_(token, scriptCommand_->text());
    accept();
}

} // namespace zarvo
