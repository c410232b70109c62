/*
 * Applies the information panel to each selected file's information file, and removes those files.
 * Each selection is mapped through informationFileForSelection. Update_ain snapshots the panel and
 * restores it before each file and after the loop. Delete_AIN traps errors per file so that one
 * failure does not stop the rest.
 */
#include "selected_files_ain.h"

#include "information_file_name.h"
#include "information_panel.h"

#include "common/routine_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zarvo::cataloguer {

int Update_ain(InformationPanel& panel, const QStringList& selectedFiles, const ErrorLog& errorLog,
               const FileProgress& progress)
{
    // Snapshot of the operator's panel; Read_AIN overwrites the panel with each file's own values.
    InformationPanel asTyped;
    asTyped.copyFrom(panel);
    int written = 0;
    for (const QString& audio : selectedFiles) {
        const QString name = informationFileForSelection(audio);
        if (progress)
            progress(name);
        panel.copyFrom(asTyped);
        if (!panel.Read_AIN(name, 0, errorLog))
            continue; // an unreadable file is left as it is rather than overwritten
        // A disc image's tracks keep theirs in a folder that may not be made yet.
        QDir().mkpath(QFileInfo(name).path());
        // Counts only the saves that succeed.
        if (panel.Save_ain(name, errorLog))
            ++written;
    }
    panel.copyFrom(asTyped);
    return written;
}

int Delete_AIN(const QStringList& selectedFiles, const ErrorLog& errorLog)
{
    int removed = 0;
    for (const QString& audio : selectedFiles) {
        // Each file gets its own trap, so one that cannot be removed is logged and the loop goes
        // on.
        trapErrors(errorLog, QStringLiteral("Sub Delete_AIN()"), [&] {
            QFile file(informationFileForSelection(audio));
            if (!file.exists())
                return;
            // Files that do not exist are not counted.
            if (!file.remove())
                throw RoutineError(file.errorString() + QStringLiteral(": ") + file.fileName(),
                                   RoutineError::PermissionDenied);
            ++removed;
        });
    }
    return removed;
}

} // namespace zarvo::cataloguer
