#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo {

// Splits file content into lines. CR LF and LF alone both end a line; a last line
// without an end is kept, an empty tail after the final line end is not a line.
QStringList splitTextLines(const QString& content);

// Reads a whole Windows-1252 text file; nullopt when it cannot be opened.
std::optional<QStringList> readTextLines(const QString& path);

// Joins lines as the station files hold them: each line ended by CR LF.
QByteArray encodeTextLines(const QStringList& lines, bool* lossless = nullptr);

// Writes the lines through a temporary file renamed into place, so a crash or a full
// disk leaves either the old file or the new one, never half of either.
bool writeTextLinesAtomically(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace zarvo
