#include "player/catalogue/song_search_index.h"

#include "common/windows1252.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/catalogue/folded_text.h"

#include <QHash>

namespace zarvo {

bool SongSearchIndex::foldedBytes(QStringView text, std::string& out)
{
    for (const QChar c : text) {
        const char16_t folded = foldedChar(c.unicode());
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
    const quint32 begin = i == 0 ? 0 : nameEnds_[i - 1] & ~kTextOnly;
    return std::string_view(names_).substr(begin, (nameEnds_[i] & ~kTextOnly) - begin);
}

void SongSearchIndex::build(const std::deque<CatalogueEntry>& entries)
{
    const size_t count = entries.size();
    durations_.clear();
    durations_.reserve(count);
    categoryIds_.clear();
    categoryIds_.reserve(count);
    catalogNoHashes_.clear();
    catalogNoHashes_.reserve(count);
    nameEnds_.clear();
    nameEnds_.reserve(count);
    size_t nameBytes = 0;
    for (const CatalogueEntry& entry : entries)
        nameBytes += size_t(entry.display_name.size());
    names_.clear();
    names_.reserve(nameBytes);

    foldedCategories_ = {QString()};
    QHash<QString, int> categoryIds{{QString(), 0}};
    const QString* lastCategory = nullptr;
    int lastCategoryId = 0;

    for (const CatalogueEntry& entry : entries) {
        durations_.push_back(entry.duration);

        // Entries of one directory follow each other and share their category text.
        if (!lastCategory || entry.category != *lastCategory) {
            const std::u16string folded = foldedText(QStringView(entry.category).trimmed());
            const QString key = QString::fromUtf16(folded.data(), qsizetype(folded.size()));
            const auto known = categoryIds.constFind(key);
            if (known != categoryIds.cend()) {
                lastCategoryId = known.value();
            } else {
                lastCategoryId = int(foldedCategories_.size());
                categoryIds.insert(key, lastCategoryId);
                foldedCategories_.push_back(key);
            }
            lastCategory = &entry.category;
        }
        categoryIds_.push_back(lastCategoryId);

        catalogNoHashes_.push_back(quint32(foldedHash(QStringView(entry.catalog_no).trimmed())));

        const size_t before = names_.size();
        if (foldedBytes(QStringView(entry.display_name).trimmed(), names_)) {
            nameEnds_.push_back(quint32(names_.size()));
        } else {
            names_.resize(before);
            nameEnds_.push_back(quint32(before) | kTextOnly);
        }
    }
    foldedCategories_.shrink_to_fit();
}

} // namespace zarvo
