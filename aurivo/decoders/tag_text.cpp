/*
 * Turns tag bytes into text by cutting them at the first NUL and decoding them as strict UTF-8,
 * and reads them as Windows-1252 only when the UTF-8 decoder reports an error.
 */
#include "aurivo/decoders/tag_text.h"

#include "common/windows1252.h"

#include <QStringDecoder>

namespace aurivo {

QString decodeTagText(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return zarvo::decodeWindows1252(bytes);
}

} // namespace aurivo
