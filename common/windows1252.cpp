/*
 * Maps between Windows-1252 bytes and UTF-16 text, one byte per character. Only bytes 0x80..0x9F
 * need the table. Decoding indexes the table directly. Encoding and the fit check search it
 * through byteFor, which returns -1 for a character that has no byte.
 */
#include "windows1252.h"

#include <array>

namespace zarvo {
namespace {

// Code points of bytes 0x80..0x9F; bytes outside this range are Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Characters below 0x80 and in 0xA0..0xFF are their own byte. Any other character is found by a
// linear search of the 32 table entries, and its byte is 0x80 plus its position.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    // There is exactly one character per byte, so the string is sized up front and filled in
    // place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *dst++ = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encodeWindows1252(QStringView text, bool* lossless)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool allFit = true;
    char* dst = out.data();
    for (const QChar c : text) {
        const int b = byteFor(c.unicode());
        // One unmappable character is enough to make the whole result lossy, but encoding still
        // continues to the end.
        if (b < 0)
            allFit = false;
        *dst++ = static_cast<char>(b < 0 ? '?' : b);
    }
    if (lossless)
        *lossless = allFit;
    return out;
}

bool fitsWindows1252(QStringView text)
{
    for (const QChar c : text) {
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace zarvo
