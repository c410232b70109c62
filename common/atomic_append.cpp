/*
 * Appends lines by rewriting the whole file through replaceFileAtomically.
 */
#include "atomic_append.h"

#include "atomic_file.h"
#include "text_file.h"

#include <QFile>

namespace zarvo {

bool appendTextLinesAtomically(const QString& path, const QStringList& lines, QString* error)
{
    bool lossless = true;
    // Encoding comes first, so text that cannot be written stops everything before the file is
    // even read.
    const QByteArray added = encodeTextLines(lines, &lossless);
    if (!lossless) {
        if (error)
            *error = QStringLiteral("Text cannot be written in Windows-1252");
        return false;
    }
    QByteArray content;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error = existing.errorString();
            return false;
        }
        content = existing.readAll();
        // A read error would otherwise let the replacement drop the part that was not read.
        if (existing.error() != QFileDevice::NoError) {
            if (error)
                *error = existing.errorString();
            return false;
        }
        existing.close();
        // A last line left without its end by another writer still ends before ours.
        if (!content.isEmpty() && !content.endsWith('\n'))
            content += "\r\n";
    }
    content += added;
    // The new file holds the old content plus the lines, or nothing changes if the replacement
    // fails.
    return replaceFileAtomically(path, content, error);
}

} // namespace zarvo
