#pragma once

#include <QString>
#include <QStringList>

namespace zarvo {

// Adds lines (Windows-1252, each ended by CR LF) to the end of a text file without
// ever leaving it half-written: the old content is read, the lines are added, and the
// whole file is replaced through a temporary file. A missing file is created. When an
// existing file cannot be read, or a line cannot be written in Windows-1252, nothing
// is changed and `error` says why.
bool appendTextLinesAtomically(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace zarvo
