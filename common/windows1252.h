#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zarvo {

// Station files are Windows-1252 text. Every byte decodes to exactly one character
// (the five bytes the code page leaves undefined map to the C1 controls of the same
// value, as Windows itself does), so reading and writing back never changes a file.
QString decodeWindows1252(QByteArrayView bytes);

// Encodes text as Windows-1252. Characters the code page cannot hold become "?";
// `lossless` (when given) tells whether that happened, so callers can refuse to
// write a name that would come out garbled.
QByteArray encodeWindows1252(QStringView text, bool* lossless = nullptr);

bool fitsWindows1252(QStringView text);

} // namespace zarvo
