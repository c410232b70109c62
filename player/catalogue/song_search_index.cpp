/*
 * Builds, entry by entry while a catalogue loads, flat search arrays: durations, shared ids of
 * trimmed folded categories, catalogue-number hashes, and every folded display name appended to
 * one byte string located by end offsets. Names without a byte form get an empty, flagged slot and
 * are listed apart. finish drops the adding-only lookup, so every add must come before it.
 */
#include "player/catalogue/song_search_index.h"

#include "common/windows1252.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/catalogue/folded_text.h"

#include <algorithm>

namespace zarvo {

bool SongSearchIndex::foldedBytes(QStringView text, std::string& out)
{
    for (const QChar c : text) {
        const char16_t folded = foldedChar(c.unicode());
        // Below 0x80 and from 0xA0 to 0xFF the code point is the Windows-1252 byte itself; any
        // other character goes through the encoder, and one it cannot represent fails the whole
        // text, leaving what was already appended in `out`.
        if (folded < 0x80 || (folded >= 0xA0 && folded <= 0xFF)) {
            out.push_back(char(folded));
            continue;
        }
        bool lossless = false;
        const QByteArray byte = encodeWindows1252(QStringView(&folded, 1), &lossless);
        if (!lossless)
            return false;
        out.push_back(byte[0]);
    }
    return true;
}

std::string_view SongSearchIndex::foldedName(int number) const
{
    const size_t i = size_t(number - 1);
    // Entry n's name runs from the previous end to its own, flag bits masked; e.g. with ends {2,
    // 5}, entry 2 is bytes 2 to 5. A text-only entry's end equals its start, so it reads as empty.
    const quint32 begin = i == 0 ? 0 : nameEnds_[i - 1] & ~kTextOnly;
    return std::string_view(names_).substr(begin, (nameEnds_[i] & ~kTextOnly) - begin);
}

int SongSearchIndex::entryAtNameOffset(size_t offset) const
{
    // The first entry whose name ends past `offset`.
    const auto it = std::upper_bound(nameEnds_.begin(), nameEnds_.end(), offset,
                                     [](size_t o, quint32 end) { return o < (end & ~kTextOnly); });
    // An empty text-only slot never ends past an offset, so a hit always maps to an entry with
    // bytes; e.g. with ends {2, 5}, offset 3 gives entry 2.
    return int(it - nameEnds_.begin()) + 1;
}

void SongSearchIndex::add(const CatalogueEntry& entry)
{
    if (foldedCategories_.empty()) {
        foldedCategories_ = {QString()};
        categoryIdOf_.insert(QString(), 0);
    }
    durations_.push_back(entry.duration);

    // Entries of one directory follow each other and share their category text.
    if (lastCategoryId_ < 0 || entry.category != lastCategory_) {
        const std::u16string folded = foldedText(QStringView(entry.category).trimmed());
        const QString key = QString::fromUtf16(folded.data(), qsizetype(folded.size()));
        const auto known = categoryIdOf_.constFind(key);
        if (known != categoryIdOf_.cend()) {
            lastCategoryId_ = known.value();
        } else {
            lastCategoryId_ = int(foldedCategories_.size());
            categoryIdOf_.insert(key, lastCategoryId_);
            foldedCategories_.push_back(key);
        }
        lastCategory_ = entry.category;
    }
    categoryIds_.push_back(lastCategoryId_);

    catalogNoHashes_.push_back(quint32(foldedHash(QStringView(entry.catalog_no).trimmed())));

    const size_t before = names_.size();
    if (foldedBytes(QStringView(entry.display_name).trimmed(), names_)) {
        nameEnds_.push_back(quint32(names_.size()));
    } else {
        // The partial bytes foldedBytes left are cut off; the number recorded is this entry's,
        // since nameEnds_ now holds its slot.
        names_.resize(before);
        nameEnds_.push_back(quint32(before) | kTextOnly);
        textOnly_.push_back(int(nameEnds_.size()));
    }
}

void SongSearchIndex::finish()
{
    categoryIdOf_ = {};
    lastCategory_ = QString();
    foldedCategories_.shrink_to_fit();
    names_.shrink_to_fit();
}

} // namespace zarvo
