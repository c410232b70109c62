/*
 * Builds the script window with the code box, the Exe button and the read-only error box stacked
 * vertically. Exe hands the code box's whole text to the host, and each scriptError line the host
 * emits is appended to the error box.
 */
#include "player/ui/macros/script_window.h"

#include "player/macros/script_host.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo {

ScriptWindow::ScriptWindow(ScriptHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host)
{
    setObjectName(QStringLiteral("VBscriptobject"));
    setWindowTitle(ScriptHost::kWindowCaption);
    code_ = new QPlainTextEdit(this);
    code_->setObjectName(QStringLiteral("Script_text"));
    exe_ = new QPushButton(QStringLiteral("Exe"), this);
    errors_ = new QPlainTextEdit(this);
    errors_->setObjectName(QStringLiteral("Script_errors"));
    errors_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    // The stretch factors give the code box three shares of spare height to the error box's one.
    layout->addWidget(code_, 3);
    layout->addWidget(exe_);
    layout->addWidget(errors_, 1);
    connect(exe_, &QPushButton::clicked, this, [this] { host_.Exe(code_->toPlainText()); });
    connect(&host_, &ScriptHost::scriptError, errors_, &QPlainTextEdit::appendPlainText);
}

} // namespace zarvo
