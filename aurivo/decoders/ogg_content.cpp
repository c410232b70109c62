/*
 * Walks the Ogg pages at a file's start while each is marked as beginning a stream. It reports
 * Vorbis as soon as one page's body opens with the Vorbis identification packet; pages of other
 * codecs only make the result OtherCodec.
 */
#include "aurivo/decoders/ogg_content.h"

#include <QFile>

#include <cstring>

namespace aurivo {

namespace {

constexpr int PageHeaderBytes = 27;
constexpr unsigned char BeginsStream = 0x02;
// Multiplexed files open with one page per stream; a handful is plenty.
constexpr int MaxOpeningPages = 16;

} // namespace

OggContent oggContentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return OggContent::NotOgg;
    bool anyStream = false;
    for (int page = 0; page < MaxOpeningPages; ++page) {
        unsigned char header[PageHeaderBytes];
        if (file.read(reinterpret_cast<char*>(header), PageHeaderBytes) != PageHeaderBytes
            || std::memcmp(header, "OggS", 4) != 0 || !(header[5] & BeginsStream))
            break;
        const int segments = header[26];
        unsigned char table[255];
        if (file.read(reinterpret_cast<char*>(table), segments) != segments)
            break;
        // The segment sizes sum to the body length, e.g. 255 and 30 give 285; the seek below skips
        // the body from bodyStart, which also undoes the 7-byte probe.
        qint64 body = 0;
        for (int i = 0; i < segments; ++i)
            body += table[i];
        const qint64 bodyStart = file.pos();
        char packet[7] = {};
        if (file.read(packet, sizeof packet) == sizeof packet && std::memcmp(packet, "\x01vorbis", 7) == 0)
            return OggContent::Vorbis;
        anyStream = true;
        if (!file.seek(bodyStart + body))
            break;
    }
    return anyStream ? OggContent::OtherCodec : OggContent::NotOgg;
}

} // namespace aurivo
