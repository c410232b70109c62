#pragma once

#include <QByteArray>
#include <QString>

namespace zarvo {

// Replaces `path` with `content` through a temporary file in the same directory that
// is flushed to disk and renamed over the old file. On failure the old file is left
// as it was and `error` says why.
bool replaceFileAtomically(const QString& path, const QByteArray& content, QString* error = nullptr);

// The same without waiting for the disk: the rename still leaves the old file or the
// new one whole when the program is killed, but a power cut may lose the last writes.
// For files rewritten several times a second from the window thread, where a flush to
// disk would stall the station for as long as the disk is busy.
bool replaceFileWithoutFlush(const QString& path, const QByteArray& content, QString* error = nullptr);

} // namespace zarvo
