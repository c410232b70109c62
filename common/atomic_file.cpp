/*
 * Two ways to replace a file whole: through QSaveFile with a commit, or through a temporary file
 * and rename without waiting for the disk.
 */
#include "atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zarvo {

bool replaceFileAtomically(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // QSaveFile would otherwise write in place when the directory forbids new files,
    // which is exactly the half-written file this function exists to prevent.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write cancels the save, so the temporary file is discarded and the target is
    // untouched.
    if (file.write(content) != content.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool replaceFileWithoutFlush(const QString& path, const QByteArray& content, QString* error)
{
    const QFileInfo target(path);
    // A hidden temporary name in the target's own directory keeps the rename within one
    // filesystem.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(content) != content.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    // rename replaces an existing target in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Only after a successful rename is auto-removal turned off. On any earlier failure the
    // temporary file is deleted when it goes out of scope.
    file.setAutoRemove(false);
    return true;
}

} // namespace zarvo
