/*
 * Asks the close question as a Yes/No box whose default is No; any result other than Yes or No,
 * such as closing the box, counts as Dismissed.
 */
#include "player/ui/message_box_close_question.h"

#include <QMessageBox>

namespace zarvo {

CloseQuestion::Answer MessageBoxCloseQuestion::ask(const QString& question)
{
    const auto button = QMessageBox::question(parent_, QStringLiteral("ZarvoPlayer"), question,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Dismissed;
    }
}

} // namespace zarvo
