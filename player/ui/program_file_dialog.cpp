/*
 * Shows the program-list file dialogs with their shared filter. The save dialog also reports the
 * chosen filter, which withFilterExtension applies to the typed name.
 */
#include "player/ui/program_file_dialog.h"

#include "common/station_path.h"
#include "player/players/program_list_files.h"

#include <QFileDialog>

namespace zarvo {

QString askProgramFileToSave(QWidget* parent, const QString& directory)
{
    QString filter;
    const QString typed =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save"), directory, ProgramListFiles::kDialogFilter, &filter);
    return withFilterExtension(typed, filter);
}

QString askProgramFileToOpen(QWidget* parent, const QString& directory)
{
    // Opening needs no extension handling, so the chosen filter is not requested.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), directory, ProgramListFiles::kDialogFilter);
}

} // namespace zarvo
