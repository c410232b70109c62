#pragma once

#include <QString>
#include <QtGlobal>

#include <deque>
#include <vector>

namespace zarvo {

class SongSearchIndex;
struct CatalogueEntry;

// Every entry of one catalogue as a search without criteria lists it: entries in number
// order, with a separator and a heading wherever the category changes. Made once per
// load; a row is worked out from its position when it is asked for, so listing
// everything costs no more than handing this over. It holds its own references to the
// texts it shows, so rows outlive a reload.
class SongSearchListing
{
public:
    enum class Kind { Entry, Heading, Separator };
    struct Row
    {
        Kind kind;
        // The entry number; for a heading or its separator the first entry under it.
        int entry;
        // For a heading or separator, which heading.
        int heading;
    };

    void build(const std::deque<CatalogueEntry>& entries, const SongSearchIndex& index);

    qsizetype rowCount() const { return qsizetype(names_.size() + 2 * headings_.size()); }
    // Row at `position` (0 <= position < rowCount()).
    Row row(qsizetype position) const;

    // The first entry of the run of entries in one category that holds `entry`: where
    // its heading stands. 0 while the entries still have the empty category of the break.
    int runStart(int entry) const;

    const QString& name(int entry) const { return names_[size_t(entry - 1)]; }
    double duration(int entry) const { return durations_[size_t(entry - 1)]; }
    const QString& headingCategory(int heading) const { return headings_[size_t(heading)].category; }

private:
    struct Heading
    {
        int entry;          // first entry under it
        qsizetype firstRow; // its separator's row
        QString category;
    };
    std::vector<QString> names_;
    std::vector<double> durations_;
    std::vector<Heading> headings_;
};

} // namespace zarvo
