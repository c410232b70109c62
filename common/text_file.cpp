/*
 * Reads and writes station text files as lists of lines. Bytes are decoded and encoded as
 * Windows-1252. Lines are split on LF, with an optional CR before it, and joined with CR LF.
 * Writing goes through replaceFileAtomically.
 */
#include "text_file.h"

#include "atomic_file.h"
#include "windows1252.h"

#include <QFile>

namespace zarvo {

QStringList splitTextLines(const QString& content)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    while (start < n) {
        qsizetype end = content.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = n;
        qsizetype stop = end;
        // Only a CR directly before the LF is dropped; a lone CR elsewhere stays in the line.
        // Example: "a\r\nb" gives "a" and "b".
        if (stop > start && content.at(stop - 1) == QLatin1Char('\r'))
            --stop;
        lines.append(content.mid(start, stop - start));
        // Moving past the LF means content ending in "\n" ends the loop without an extra empty
        // line.
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitTextLines(decodeWindows1252(file.readAll()));
}

QByteArray encodeTextLines(const QStringList& lines, bool* lossless)
{
    QByteArray out;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    out.reserve(size);
    bool allFit = true;
    for (const QString& line : lines) {
        bool fits = true;
        out += encodeWindows1252(line, &fits);
        out += "\r\n";
        allFit = allFit && fits;
    }
    if (lossless)
        *lossless = allFit;
    return out;
}

bool writeTextLinesAtomically(const QString& path, const QStringList& lines, QString* error)
{
    // This path does not ask whether the encoding was lossless, so characters outside the code
    // page are written as "?".
    return replaceFileAtomically(path, encodeTextLines(lines), error);
}

} // namespace zarvo
