#pragma once

#include "player/catalogue/catalogue_record_view.h"

#include <QByteArray>
#include <QString>

namespace zarvo {

// Reads the records of one "catalog.zarvo" file in order. The file is read whole with
// one read (a file replaced or cut short meanwhile cannot pull the ground from under a
// mapping), and records are handed out as views into it, so text the player never
// shows is never copied or decoded.
class CatalogueFileReader
{
public:
    enum class OpenResult {
        Opened,
        Missing,       // no such file: the directory has not been catalogued
        NotACatalogue, // the first line is not "VERSION 1.0": skipped without a word
        Unreadable,    // exists but cannot be read: errorString() says why
    };

    explicit CatalogueFileReader(QString path);

    OpenResult open();

    // The next record, starting from a fresh one; false at the end of the file. The
    // views stay valid while this reader lives.
    bool next(CatalogueRecordView& record);

    // Bytes consumed so far (line ends included), for the progress display.
    qint64 bytesRead() const { return position_; }
    QString errorString() const { return error_; }

private:
    bool nextLine(QByteArrayView& line);

    QString path_;
    QByteArray text_;
    qsizetype position_ = 0;
    QString error_;
};

} // namespace zarvo
