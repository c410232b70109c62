/*
 * Reads one catalogue file whole into a buffer and splits it into records of trimmed key=value
 * lines without copying them. open() fills the buffer and checks the version line, nextLine()
 * walks the buffer line by line, and next() gathers lines until a blank line ends a record. open()
 * must come first, and each record hands out views into the buffer.
 */
#include "player/catalogue/catalogue_file_reader.h"

#include <QFile>

#include <cstring>
#include <optional>

namespace zarvo {

namespace {

// '\n' is not listed because nextLine already splits on it; '\r' is listed so that CRLF line ends
// trim away.
bool isLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimmedBytes(QByteArrayView text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && isLineBlank(*begin))
        ++begin;
    while (end > begin && isLineBlank(end[-1]))
        --end;
    return QByteArrayView(begin, end - begin);
}

// Only the key is folded to upper case, so `upperName` must already be upper case; "fname" matches
// "FNAME".
bool keyIs(QByteArrayView key, const char* upperName)
{
    const qsizetype length = qsizetype(std::strlen(upperName));
    if (key.size() != length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        char c = key[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - ('a' - 'A'));
        if (c != upperName[i])
            return false;
    }
    return true;
}

} // namespace

CatalogueFileReader::CatalogueFileReader(QString path) : path_(std::move(path)) {}

CatalogueFileReader::OpenResult CatalogueFileReader::open()
{
    QFile file(path_);
    if (!file.exists())
        return OpenResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        return OpenResult::Unreadable;
    }
    // One read of the size the file has; a file still growing is read to its end.
    text_.resize(qsizetype(file.size()));
    qsizetype filled = 0;
    for (;;) {
        // A full buffer gets a zero-length read, so the checks below decide between stopping at
        // the file's end and growing the buffer.
        const qint64 got = filled < text_.size() ? file.read(text_.data() + filled, text_.size() - filled)
                                                 : file.read(text_.data(), 0);
        if (got < 0) {
            error_ = file.errorString();
            text_.clear();
            return OpenResult::Unreadable;
        }
        filled += qsizetype(got);
        if (filled < text_.size() && got > 0)
            continue;
        // If a read returned nothing before the buffer filled, the file shrank or ended. If the
        // buffer is full and the file is at its end, everything has been read.
        if (filled < text_.size() || file.atEnd())
            break;
        text_.resize(filled + (1 << 16)); // it grew since its size was taken
    }
    // Drops the part of the buffer that was never filled, so no bytes beyond those the file gave
    // are parsed.
    text_.truncate(filled);
    QByteArrayView first;
    if (!nextLine(first))
        return OpenResult::NotACatalogue;
    // A first line ending in CRLF still counts, but the comparison is exact and case-sensitive.
    if (first.endsWith('\r'))
        first.chop(1);
    return first == QByteArrayView("VERSION 1.0") ? OpenResult::Opened : OpenResult::NotACatalogue;
}

// Returns false only when nothing is left, so a file ending in '\n' yields no empty last line: for
// "a\n", the next call sees 0 bytes available.
bool CatalogueFileReader::nextLine(QByteArrayView& line)
{
    const qsizetype available = text_.size() - position_;
    if (available <= 0)
        return false;
    const char* start = text_.constData() + position_;
    if (const void* end = std::memchr(start, '\n', size_t(available))) {
        const qsizetype length = static_cast<const char*>(end) - start;
        line = QByteArrayView(start, length);
        position_ += length + 1;
        return true;
    }
    // A last line without its line end.
    line = QByteArrayView(start, available);
    position_ = text_.size();
    return true;
}

bool CatalogueFileReader::next(CatalogueRecordView& record)
{
    // Each record starts from the defaults, so a line missing from this record never keeps the
    // value of the one before.
    record.clear();
    bool inRecord = false;
    // The Cataloguer writes the information lines in one order: trying the line that
    // usually comes next first spares a search of every key name on nearly every line.
    const auto& fields = informationFields();
    // After a line matches fields[k], the next line is tried against fields[k+1]. A key found by
    // the full search moves the guess to the position after that key's number.
    size_t likelyNext = 0;
    QByteArrayView raw;
    while (nextLine(raw)) {
        const QByteArrayView line = trimmedBytes(raw);
        // A blank line ends a record only after one of its lines was seen. The file's end also
        // ends the last record, which is why the loop returns inRecord.
        if (line.isEmpty()) {
            if (inRecord)
                return true;
            continue; // blank lines between records
        }
        inRecord = true;
        const void* eqAt = std::memchr(line.data(), '=', size_t(line.size()));
        // A line without '=' still marks the record as begun, but sets nothing.
        if (!eqAt)
            continue;
        const qsizetype eq = static_cast<const char*>(eqAt) - line.data();
        const QByteArrayView key = trimmedBytes(line.first(eq));
        const QByteArrayView value = trimmedBytes(line.sliced(eq + 1));
        if (likelyNext < fields.size() && keyIs(key, fields[likelyNext].name)) {
            record.value(fields[likelyNext].key) = value;
            ++likelyNext;
        } else if (keyIs(key, "CATAGORY")) {
            record.catagory = value;
        } else if (keyIs(key, "FNAME")) {
            record.fname = value;
        } else if (const std::optional<InformationKey> known = informationKeyFromName(key)) {
            record.value(*known) = value;
            likelyNext = size_t(*known) + 1;
        }
    }
    return inRecord;
}

} // namespace zarvo
