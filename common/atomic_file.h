#pragma once

#include <QByteArray>
#include <QString>

namespace zarvo {

// Replaces `path` with `content` through a temporary file in the same directory that
// is flushed to disk and renamed over the old file. On failure the old file is left
// as it was and `error` says why.
bool replaceFileAtomically(const QString& path, const QByteArray& content, QString* error = nullptr);

} // namespace zarvo
