#pragma once

#include <QByteArrayView>
#include <QString>

namespace aurivo {

// Text of a tag value or key as stored in a file, cut at its first NUL byte. Vorbis
// comments and APEv2 items are UTF-8; older writers put Windows-1252 there instead, so
// bytes that are no valid UTF-8 are read in that code page.
QString decodeTagText(QByteArrayView bytes);

} // namespace aurivo
