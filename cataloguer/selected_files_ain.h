#pragma once

#include "common/error_log.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zarvo::cataloguer {

class InformationPanel;

using FileProgress = std::function<void(const QString& informationFile)>;

// "Update selected Files AIN": every selected file's information file takes the
// panel's marked fields and keeps its own values for the others; a file without one
// gets the panel's values. Each file starts from the panel as the operator left it,
// so nothing of one file leaks into the next. The panel is returned to that state.
// Returns the number of files written.
int Update_ain(InformationPanel& panel, const QStringList& selectedFiles, const ErrorLog& errorLog,
               const FileProgress& progress = {});

// "Delete AIN for selected files": removes the information files that exist.
// Returns the number removed.
int Delete_AIN(const QStringList& selectedFiles, const ErrorLog& errorLog);

} // namespace zarvo::cataloguer
