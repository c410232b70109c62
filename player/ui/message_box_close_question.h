#pragma once

#include "player/core/close_question.h"

class QWidget;

namespace zarvo {

// The close question as a Yes/No message box over the main window.
class MessageBoxCloseQuestion : public CloseQuestion
{
public:
    explicit MessageBoxCloseQuestion(QWidget* parent) : parent_(parent) {}
    Answer ask(const QString& question) override;

private:
    QWidget* parent_;
};

} // namespace zarvo
