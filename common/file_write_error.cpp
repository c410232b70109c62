/*
 * Builds the error for an unwritable file, choosing its code by whether the path's folder exists
 * as a directory.
 */
#include "file_write_error.h"

#include <QDir>
#include <QFileInfo>

namespace zarvo {

RoutineError fileWriteError(const QString& path, const QString& reason)
{
    constexpr int kPathFileAccessError = 75;
    const bool folderMissing = !QFileInfo(QFileInfo(path).absolutePath()).isDir();
    return RoutineError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason),
                        folderMissing ? RoutineError::PathNotFound : kPathFileAccessError);
}

} // namespace zarvo
