#pragma once

#include <QChar>
#include <QStringView>
#include <QtGlobal>

#include <string>

namespace zarvo {

// Comparisons without regard to case, one character at a time. Catalogue texts are
// nearly all ASCII, so that case skips Qt's character tables.
inline char16_t foldedChar(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + ('a' - 'A')) : c;
    return QChar(c).toLower().unicode();
}

inline bool equalFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldedChar(a[i].unicode()) != foldedChar(b[i].unicode()))
            return false;
    }
    return true;
}

inline std::u16string foldedText(QStringView text)
{
    std::u16string out;
    out.reserve(size_t(text.size()));
    for (const QChar c : text)
        out.push_back(foldedChar(c.unicode()));
    return out;
}

// Whether `text` contains `foldedNeedle` (already folded) without regard to case.
inline bool containsFolded(QStringView text, const std::u16string& foldedNeedle)
{
    const qsizetype n = qsizetype(foldedNeedle.size());
    if (n == 0)
        return true;
    const char16_t first = foldedNeedle[0];
    for (qsizetype start = 0; start + n <= text.size(); ++start) {
        if (foldedChar(text[start].unicode()) != first)
            continue;
        qsizetype i = 1;
        while (i < n && foldedChar(text[start + i].unicode()) == foldedNeedle[size_t(i)])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

inline constexpr quint64 kFoldedHashStart = 14695981039346656037ull;

// FNV-1a over the folded text: equal without regard to case gives equal hashes. Given
// the hash of a text, the hash of that text followed by `text` (a path from its
// directory's hash).
inline quint64 foldedHash(QStringView text, quint64 hash = kFoldedHashStart)
{
    for (const QChar c : text) {
        hash ^= foldedChar(c.unicode());
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace zarvo
