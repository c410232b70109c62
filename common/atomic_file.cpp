#include "atomic_file.h"

#include <QSaveFile>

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

} // namespace zarvo
