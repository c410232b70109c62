#pragma once

#include "player/catalogue/catalogue_category.h"
#include "player/catalogue/catalogue_entry.h"
#include "player/catalogue/fill_template_ref.h"
#include "player/catalogue/song_search_index.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>
#include <memory>
#include <vector>

namespace zarvo {

class CatalogueBuilder;
class SongSearchListing;

// The whole in-memory catalogue: entries numbered from 1 (entry 1 is the break), the
// category table, the fill templates, the browse order and the lookup index. A load
// builds a new one on a worker thread; once handed to the UI thread it is used there
// only.
class Catalogue
{
public:
    // Entry numbers stay below this (player rows and Link_song refuse larger ones).
    static constexpr int kEntryLimit = 200000;
    static constexpr int kCategoryCapacity = 200000;
    static constexpr int kFillTemplateCapacity = 300;

    static const QString& breakName();     // "<<--Break-->>"
    static const QString& sentinelName();  // "******"
    static const QString& fillSeparator(); // "-----FILL-------"
    static QString markerName(const QString& directory); // "<<--Catalog " + dir + "-->>"

    // An empty catalogue, as before the first load: not even the break entry.
    Catalogue() = default;

    int No_of_entries() const { return int(entries_.size()); }
    bool hasEntry(int number) const { return number >= 1 && number <= No_of_entries(); }
    // `number` must satisfy hasEntry().
    const CatalogueEntry& entry(int number) const { return entries_[size_t(number - 1)]; }
    CatalogueEntry& entry(int number) { return entries_[size_t(number - 1)]; }

    // Rows numbered from 1 in the text; row k is categories()[k - 1].
    const std::vector<CatalogueCategory>& categories() const { return categories_; }
    int No_of_catagories() const { return int(categories_.size()); }
    const std::vector<FillTemplateRef>& fillTemplates() const { return fillTemplates_; }
    // Browse order: position p holds the entry number the browser shows at slider value p.
    const std::vector<int>& Song_catalog_list() const { return browseOrder_; }

    // The entry whose relative path (category "\" file name, or the file name alone for
    // an empty category) equals `song_name` without regard to case; of equal paths the
    // lowest entry number. When none and `exact_match` ("Match song names only") is set,
    // the first entry whose file name is the last part of `song_name`. 0 when not found.
    int findSong(QStringView song_name, bool exact_match) const;
    // The same as text: the entry number, or empty text when not found.
    QString Find_song_in_catalog(QStringView song_name, bool exact_match) const;
    // The first entry (lowest number) whose catalogue number, trimmed, equals
    // `catalog_no` trimmed without regard to case; 0 when none or when it is empty.
    // Schedule logs name their items this way, a day of events at a time.
    int findCatalogNumber(QStringView catalog_no) const;

    // Marks an entry as in today's played list; a replay interval keeps it from the
    // automatic choices until `playedAt` (day number) plus the interval.
    void markPlayed(int number, double playedAt);

    // Items of the browser's category combo: every row but the sentinel, in table order.
    QStringList categoryChoices() const;
    // Items of the fill-template and default-music combos: markers and categories, then
    // the fill separator and each template's name.
    QStringList fillChoices() const;
    // Row number (from 1) of the last category row whose name matches `name` trimmed
    // without regard to case; 0 when none.
    int findCategoryRow(QStringView name) const;

    // The entries' search keys, as of the load.
    const SongSearchIndex& searchIndex() const { return searchIndex_; }
    // Every entry as a search without criteria lists them (null before the first load).
    const std::shared_ptr<const SongSearchListing>& everyEntry() const { return everything_; }

private:
    friend class CatalogueBuilder;

    void buildIndexes();

    // Case-folded text, hashed: the indexes keep the hash and the entry number only
    // (not a lower-cased copy of every path), and candidates are confirmed against the
    // entry itself. The top half of the hash is plenty to keep candidates few, and
    // halves what each index holds per entry.
    struct IndexItem
    {
        static quint32 hashOf(QStringView text);
        quint32 hash;
        int entry;
        bool operator<(const IndexItem& other) const
        {
            return hash != other.hash ? hash < other.hash : entry < other.entry;
        }
    };

    // A deque grows without copying what it holds or keeping room it does not use.
    std::deque<CatalogueEntry> entries_;
    std::vector<CatalogueCategory> categories_;
    std::vector<FillTemplateRef> fillTemplates_;
    std::vector<int> browseOrder_;
    // Relative path of every entry but the break, and display name (trimmed) of every
    // entry; each sorted by hash, then entry number.
    std::vector<IndexItem> byPath_;
    std::vector<IndexItem> byFileName_;
    // Where each index's items with a given top 16 hash bits begin, so a lookup goes
    // straight to a handful of candidates instead of searching the whole index.
    std::vector<int> byPathStarts_;
    std::vector<int> byFileNameStarts_;
    // Trimmed catalogue number of every entry that has one, sorted by hash, then entry.
    std::vector<IndexItem> byCatalogNumber_;
    SongSearchIndex searchIndex_;
    std::shared_ptr<const SongSearchListing> everything_;
};

} // namespace zarvo
