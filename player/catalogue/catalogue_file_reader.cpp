#include "player/catalogue/catalogue_file_reader.h"

#include "common/windows1252.h"

#include <cstring>
#include <optional>

namespace zarvo {

namespace {

bool isLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView trimmedBytes(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLineBlank(text[begin]))
        ++begin;
    while (end > begin && isLineBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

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

// The descriptive lines are the Cataloguer's business; not decoding them saves most of
// the work of a large load.
bool isUsedByThePlayer(InformationKey key)
{
    switch (key) {
    case InformationKey::Duration:
    case InformationKey::FadeOut:
    case InformationKey::CatalogNo:
    case InformationKey::Volume:
    case InformationKey::TalkIn:
    case InformationKey::TalkOut:
    case InformationKey::ColourText:
    case InformationKey::Colour:
    case InformationKey::AdditionalInfo:
    case InformationKey::TimesPerDay:
    case InformationKey::SponsAd:
        return true;
    default:
        return false;
    }
}

} // namespace

CatalogueFileReader::CatalogueFileReader(QString path) : path_(std::move(path)), file_(path_) {}

CatalogueFileReader::OpenResult CatalogueFileReader::open()
{
    if (!file_.exists())
        return OpenResult::Missing;
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        return OpenResult::Unreadable;
    }
    QByteArrayView first;
    if (!nextLine(first))
        return error_.isEmpty() ? OpenResult::NotACatalogue : OpenResult::Unreadable;
    if (first.endsWith('\r'))
        first.chop(1);
    return first == QByteArrayView("VERSION 1.0") ? OpenResult::Opened : OpenResult::NotACatalogue;
}

bool CatalogueFileReader::fillBuffer()
{
    if (atEnd_)
        return false;
    buffer_.remove(0, position_);
    position_ = 0;
    const qsizetype kept = buffer_.size();
    buffer_.resize(kept + kBlockSize);
    const qint64 got = file_.read(buffer_.data() + kept, kBlockSize);
    if (got < 0) {
        error_ = file_.errorString();
        buffer_.resize(kept);
        atEnd_ = true;
        return false;
    }
    buffer_.resize(kept + got);
    if (got == 0)
        atEnd_ = true;
    return got > 0;
}

bool CatalogueFileReader::nextLine(QByteArrayView& line)
{
    for (;;) {
        const char* start = buffer_.constData() + position_;
        const qsizetype available = buffer_.size() - position_;
        if (const void* end = std::memchr(start, '\n', size_t(available))) {
            const qsizetype length = static_cast<const char*>(end) - start;
            line = QByteArrayView(start, length);
            position_ += length + 1;
            consumed_ += length + 1;
            return true;
        }
        if (!fillBuffer()) {
            if (buffer_.size() == position_)
                return false;
            // A last line without its line end.
            line = QByteArrayView(buffer_.constData() + position_, buffer_.size() - position_);
            consumed_ += line.size();
            position_ = buffer_.size();
            return true;
        }
    }
}

bool CatalogueFileReader::next(CatalogueRecord& record)
{
    record = CatalogueRecord();
    bool inRecord = false;
    // The Cataloguer writes the information lines in one order: trying the line that
    // usually comes next first spares a search of every key name on nearly every line.
    const auto& fields = informationFields();
    size_t likelyNext = 0;
    QByteArrayView raw;
    while (nextLine(raw)) {
        const QByteArrayView line = trimmedBytes(raw);
        if (line.isEmpty()) {
            if (inRecord)
                return true;
            continue; // blank lines between records
        }
        inRecord = true;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArrayView key = trimmedBytes(line.first(eq));
        const QByteArrayView value = trimmedBytes(line.sliced(eq + 1));
        if (keyIs(key, "CATAGORY"))
            record.catagory = decodeWindows1252(value);
        else if (keyIs(key, "FNAME"))
            record.fname = decodeWindows1252(value);
        else {
            const auto known = likelyNext < fields.size() && keyIs(key, fields[likelyNext].name)
                                   ? std::optional(fields[likelyNext].key)
                                   : informationKeyFromName(key);
            if (!known)
                continue;
            likelyNext = size_t(*known) + 1;
            if (isUsedByThePlayer(*known))
                record.information.value(*known) = decodeWindows1252(value);
        }
    }
    return inRecord;
}

} // namespace zarvo
