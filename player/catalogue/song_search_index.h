#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

namespace zarvo {

struct CatalogueEntry;

// What the song search reads of every entry, case-folded once per load (on the loading
// thread) and laid out in entry order, so that a search walks a few flat arrays instead
// of every entry's strings. It copies fields that never change after a load: duration,
// category, display name and catalogue number.
class SongSearchIndex
{
public:
    // Entries are added in number order, each as it is loaded, while its text is still
    // in the cache.
    void add(const CatalogueEntry& entry);
    void finish();

    // Entry numbers from 1, as in the catalogue.
    double duration(int number) const { return durations_[size_t(number - 1)]; }
    // Entries whose categories are equal, trimmed and without regard to case, share an
    // id; id 0 is the empty category.
    int categoryId(int number) const { return categoryIds_[size_t(number - 1)]; }
    int categoryCount() const { return int(foldedCategories_.size()); }
    // The category of that id, trimmed and folded.
    QStringView foldedCategory(int id) const { return foldedCategories_[size_t(id)]; }
    // Hash of the trimmed, folded catalogue number (equal numbers, equal hashes).
    quint32 catalogNoHash(int number) const { return catalogNoHashes_[size_t(number - 1)]; }

    // The trimmed display name, folded and encoded one byte a character (Windows-1252,
    // which every name read from a catalogue file fits); false when the name has a
    // character without a byte, and the search must read the entry's text instead.
    bool hasFoldedName(int number) const { return !(nameEnds_[size_t(number - 1)] & kTextOnly); }
    std::string_view foldedName(int number) const;

    // Every folded name one after the other (the bytes of names that have none are
    // missing), for a search through all of them at once.
    std::string_view foldedNames() const { return names_; }
    // The entry whose folded name holds the byte at `offset` of foldedNames().
    int entryAtNameOffset(size_t offset) const;
    // Where that entry's folded name begins in foldedNames().
    size_t nameStart(int number) const { return number == 1 ? 0 : nameEnds_[size_t(number - 2)] & ~kTextOnly; }

    // Entries whose names have no folded form, in number order.
    const std::vector<int>& entriesWithoutFoldedName() const { return textOnly_; }

    // `text` folded and encoded as the names are; false when a character has no byte
    // (such text can only be found in names without a folded form).
    static bool foldedBytes(QStringView text, std::string& out);

private:
    static constexpr quint32 kTextOnly = 0x80000000u;

    std::vector<double> durations_;
    std::vector<int> categoryIds_;
    std::vector<QString> foldedCategories_;
    std::vector<quint32> catalogNoHashes_;
    // Every folded name one after the other; entry n's ends at nameEnds_[n - 1] (the
    // top bit set when it has none).
    std::string names_;
    std::vector<quint32> nameEnds_;
    std::vector<int> textOnly_;
    // While adding: ids of the folded categories, and the last entry's category.
    QHash<QString, int> categoryIdOf_;
    QString lastCategory_;
    int lastCategoryId_ = -1;
};

} // namespace zarvo
