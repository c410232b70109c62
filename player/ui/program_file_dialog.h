#pragma once

#include <QString>

class QWidget;

namespace zarvo {

// The dialogs of the "Save" and "Load" buttons of the players and the carts: ".prg"
// files or all files. An empty result means the operator cancelled.
QString askProgramFileToSave(QWidget* parent, const QString& directory);
QString askProgramFileToOpen(QWidget* parent, const QString& directory);

} // namespace zarvo
