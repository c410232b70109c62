/*
 * Lays out the no-criteria listing. build copies each entry's name and duration and records a
 * heading wherever the index's category id changes, with the row its separator takes; row and
 * runStart then answer by binary search over those headings. build needs an index made from the
 * same entries in the same order.
 */
#include "player/catalogue/song_search_listing.h"

#include "player/catalogue/catalogue_entry.h"
#include "player/catalogue/song_search_index.h"

#include <algorithm>

namespace zarvo {

void SongSearchListing::build(const std::deque<CatalogueEntry>& entries, const SongSearchIndex& index)
{
    names_.clear();
    names_.reserve(entries.size());
    durations_.clear();
    durations_.reserve(entries.size());
    headings_.clear();
    int previousCategory = 0; // the empty category, before entry 1
    int number = 0;
    for (const CatalogueEntry& entry : entries) {
        ++number;
        const int category = index.categoryId(number);
        // Entry 1 is the break, whose category is empty: every heading follows a row
        // and so has its separator.
        if (category != previousCategory)
            headings_.push_back({number, qsizetype(number - 1) + 2 * qsizetype(headings_.size()), entry.category});
        previousCategory = category;
        names_.push_back(entry.display_name);
        durations_.push_back(entry.duration);
    }
    headings_.shrink_to_fit();
}

SongSearchListing::Row SongSearchListing::row(qsizetype position) const
{
    const auto after = std::upper_bound(headings_.begin(), headings_.end(), position,
                                        [](qsizetype p, const Heading& h) { return p < h.firstRow; });
    if (after == headings_.begin())
        return {Kind::Entry, int(position) + 1, -1};
    const Heading& heading = after[-1];
    const int which = int(after - headings_.begin()) - 1;
    const qsizetype offset = position - heading.firstRow;
    if (offset == 0)
        return {Kind::Separator, heading.entry, which};
    if (offset == 1)
        return {Kind::Heading, heading.entry, which};
    // Rows after a heading's two rows count on from its first entry; e.g. position 4 under the
    // heading at row 1 is entry 2 + 1 = 3.
    return {Kind::Entry, heading.entry + int(offset - 2), -1};
}

int SongSearchListing::runStart(int entry) const
{
    const auto after = std::upper_bound(headings_.begin(), headings_.end(), entry,
                                        [](int e, const Heading& h) { return e < h.entry; });
    return after == headings_.begin() ? 0 : after[-1].entry;
}

} // namespace zarvo
