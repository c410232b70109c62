/*
 * Answers lookups on a built Catalogue and derives the combo lists from its category table.
 * Lookups by path, file name and catalogue number hash the case-folded text they are given. Each
 * lookup then finds the run of equal hashes in a sorted index and confirms every candidate against
 * the entry's own text. buildIndexes() must have sorted the indexes and made the bucket tables
 * first. markPlayed() updates an entry's played flag and next play time.
 */
#include "player/catalogue/catalogue.h"

#include "player/catalogue/folded_text.h"
#include "player/catalogue/song_search_listing.h"

#include <algorithm>

namespace zarvo {

const QString& Catalogue::breakName()
{
    static const QString name = QStringLiteral("<<--Break-->>");
    return name;
}

const QString& Catalogue::sentinelName()
{
    static const QString name = QStringLiteral("******");
    return name;
}

const QString& Catalogue::fillSeparator()
{
    static const QString name = QStringLiteral("-----FILL-------");
    return name;
}

QString Catalogue::markerName(const QString& directory)
{
    return QStringLiteral("<<--Catalog ") + directory + QStringLiteral("-->>");
}

quint32 Catalogue::IndexItem::hashOf(QStringView text)
{
    // Each index item keeps the top 32 bits of the folded hash, and every probe is made the same
    // way.
    return quint32(foldedHash(text) >> 32);
}

int Catalogue::findSong(QStringView song_name, bool exact_match) const
{
    // Equal hashes are kept in entry order, so of equal paths the lowest number wins.
    auto firstMatch = [this](const std::vector<IndexItem>& index, const std::vector<int>& starts,
                             QStringView wanted, auto textOf) {
        // A catalogue that was never built also has empty start tables, so this check must come
        // before they are read.
        if (index.empty())
            return 0;
        const IndexItem probe{IndexItem::hashOf(wanted), 0};
        // The top 16 of the 32 bits pick the bucket, which spans starts[bucket] up to
        // starts[bucket + 1]. For example, hash 0x1234ABCD reads bucket 0x1234.
        const size_t bucket = size_t(probe.hash >> 16);
        const auto end = index.begin() + starts[bucket + 1];
        // The probe carries entry 0 and every real entry is at least 1, so lower_bound lands on
        // the first item with this hash.
        for (auto it = std::lower_bound(index.begin() + starts[bucket], end, probe);
             it != end && it->hash == probe.hash; ++it) {
            if (equalFolded(textOf(entry(it->entry)), wanted))
                return it->entry;
        }
        return 0;
    };
    const int found =
        firstMatch(byPath_, byPathStarts_, song_name, [](const CatalogueEntry& e) { return QStringView(e.relative_path); });
    // The name-only match is tried only when the flag is set; otherwise a missed path is simply
    // not found.
    if (found || !exact_match)
        return found;

    // The file may have moved to another category since it was played: match its
    // name alone. Only a whole last part counts, so "Rock\Thebad.mp3" never matches an
    // entry named "bad.mp3".
    const QStringView fileName = song_name.mid(song_name.lastIndexOf(QLatin1Char('\\')) + 1);
    // A name that ends in a backslash leaves nothing to match.
    if (fileName.isEmpty())
        return 0;
    return firstMatch(byFileName_, byFileNameStarts_, fileName,
                      [](const CatalogueEntry& e) { return QStringView(e.display_name).trimmed(); });
}

// The builder gathered every index's items as it added the entries; here they are
// put in order.
void Catalogue::buildIndexes()
{
    for (auto* index : {&byPath_, &byFileName_, &byCatalogNumber_}) {
        std::sort(index->begin(), index->end());
        index->shrink_to_fit();
    }
    auto bucketStarts = [](const std::vector<IndexItem>& index) {
        // There are 65536 buckets plus one slot, so starts[b + 1] closes bucket b. Each count goes
        // one slot up, and the running sum turns counts into starts: counts {0, 2, 1} become {0,
        // 2, 3}.
        std::vector<int> starts(65537, 0);
        for (const IndexItem& item : index)
            ++starts[size_t(item.hash >> 16) + 1];
        for (size_t i = 1; i < starts.size(); ++i)
            starts[i] += starts[i - 1];
        return starts;
    };
    byPathStarts_ = bucketStarts(byPath_);
    byFileNameStarts_ = bucketStarts(byFileName_);
    searchIndex_.finish();
    auto everything = std::make_shared<SongSearchListing>();
    // The listing reads the finished search index, so it is built after finish() and installed
    // only once it is complete.
    everything->build(entries_, searchIndex_);
    everything_ = std::move(everything);
}

int Catalogue::findCatalogNumber(QStringView catalog_no) const
{
    const QStringView wanted = catalog_no.trimmed();
    if (wanted.isEmpty())
        return 0;
    // Equal hashes are kept in entry order, so the first confirmed one is the lowest.
    const IndexItem probe{IndexItem::hashOf(wanted), 0};
    // Catalogue numbers have no bucket table, so the search is a binary search over the whole
    // index.
    for (auto it = std::lower_bound(byCatalogNumber_.begin(), byCatalogNumber_.end(), probe);
         it != byCatalogNumber_.end() && it->hash == probe.hash; ++it) {
        if (equalFolded(QStringView(entry(it->entry).catalog_no).trimmed(), wanted))
            return it->entry;
    }
    return 0;
}

QString Catalogue::Find_song_in_catalog(QStringView song_name, bool exact_match) const
{
    const int number = findSong(song_name, exact_match);
    return number > 0 ? QString::number(number) : QString();
}

void Catalogue::markPlayed(int number, double playedAt)
{
    if (!hasEntry(number))
        return;
    CatalogueEntry& played = entry(number);
    played.played = true;
    // The interval is in seconds and the moment in days: 3600 s adds 1/24 of a day. An entry
    // without an interval keeps its old next play time.
    if (played.replay_interval > 0)
        played.next_play_time = playedAt + played.replay_interval / 86400.0;
}

QStringList Catalogue::categoryChoices() const
{
    QStringList choices;
    choices.reserve(No_of_catagories());
    for (const CatalogueCategory& row : categories_) {
        // The sentinel closes the table and is never a choice.
        if (row.name != sentinelName())
            choices.append(row.name);
    }
    return choices;
}

QStringList Catalogue::fillChoices() const
{
    QStringList choices;
    for (const CatalogueCategory& row : categories_) {
        // Fill choices also leave out the break.
        if (row.name != sentinelName() && row.name != breakName())
            choices.append(row.name);
    }
    choices.append(fillSeparator());
    for (const FillTemplateRef& fill : fillTemplates_)
        choices.append(fill.name);
    return choices;
}

int Catalogue::findCategoryRow(QStringView name) const
{
    const QStringView wanted = name.trimmed();
    // The search runs from the end, so of rows with the same name the last one wins.
    for (int row = No_of_catagories(); row >= 1; --row) {
        if (QStringView(categories_[size_t(row - 1)].name).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
    }
    return 0;
}

} // namespace zarvo
