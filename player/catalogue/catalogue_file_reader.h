#pragma once

#include "player/catalogue/catalogue_record.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zarvo {

// Reads the records of one "catalog.zarvo" file in order, a block at a time so that a
// large catalogue never sits in memory whole.
class CatalogueFileReader
{
public:
    enum class OpenResult {
        Opened,
        Missing,       // no such file: the directory has not been catalogued
        NotACatalogue, // the first line is not "VERSION 1.0": skipped without a word
        Unreadable,    // exists but cannot be read: errorString() says why
    };

    static constexpr qint64 kBlockSize = 1 << 20;

    explicit CatalogueFileReader(QString path);

    OpenResult open();

    // The next record, starting from a fresh one; false at the end of the file (or
    // when a read fails: errorString() is then set). Information lines the player does
    // not use (song name, artist, composer, song pace, CD number, album, version, fade
    // in) are left at their defaults.
    bool next(CatalogueRecord& record);

    // Bytes consumed so far (line ends included), for the progress display.
    qint64 bytesRead() const { return consumed_; }
    QString errorString() const { return error_; }

private:
    bool nextLine(QByteArrayView& line);
    bool fillBuffer();

    QString path_;
    QFile file_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool atEnd_ = false;
    qint64 consumed_ = 0;
    QString error_;
};

} // namespace zarvo
