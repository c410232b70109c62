#pragma once

#include <QByteArrayView>
#include <QList>

namespace zarvo {

// The lines of a text read as bytes, each without its LF or CR LF ending; a last line
// without an ending counts, an ending at the very end adds no empty line.
inline QList<QByteArrayView> splitByteLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

} // namespace zarvo
