#pragma once

#include "player/catalogue/song_search_listing.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace zarvo {

// One row of the result list Find_results.
struct SongSearchRow
{
    enum class Kind { Entry, Heading, Separator, NotFound };
    Kind kind = Kind::Entry;
    QString text;
    // The entry number, for a heading or separator the negated number of the first
    // match under it, for the not-found row the entry count + 1.
    int number = 0;

    // The row's key: "A" (entry, not found), "B" (heading) or "C" (separator) + number.
    QString key() const;
    // The entry to program; 0 for every other kind of row.
    int entry() const { return kind == Kind::Entry ? number : 0; }
};

// The rows of a search, held compactly: a search may list the whole catalogue, and only
// the rows on screen are ever read as text. Each row keeps a shared reference to the
// name it shows (no copy), so its text stays what the search found after a catalogue
// reload, and is formed when asked.
class SongSearchResults
{
public:
    SongSearchResults() = default;
    // Rows whose texts are given as they are.
    SongSearchResults(const QList<SongSearchRow>& rows);
    // Every entry of a catalogue, as a search without criteria lists them.
    explicit SongSearchResults(std::shared_ptr<const SongSearchListing> everything);

    void appendEntry(int number, double duration, const QString& displayName);
    // Entry rows added by number alone show the name and duration `listing` holds for
    // them: a search then never reads the entries it lists.
    void takeEntryTextsFrom(std::shared_ptr<const SongSearchListing> listing) { names_ = std::move(listing); }
    void appendEntry(int number);
    void appendHeading(int number, const QString& category);
    void appendSeparator(int number);
    void appendNotFound(int number);

    qsizetype size() const { return everything_ ? everything_->rowCount() : qsizetype(rows_.size()); }
    bool isEmpty() const { return size() == 0; }

    // Row `i` (0 <= i < size()).
    SongSearchRow::Kind kind(qsizetype i) const;
    int number(qsizetype i) const;
    int entry(qsizetype i) const { return kind(i) == SongSearchRow::Kind::Entry ? number(i) : 0; }
    QString text(qsizetype i) const;
    QString key(qsizetype i) const;
    SongSearchRow row(qsizetype i) const { return {kind(i), text(i), number(i)}; }

    // Every row with its text.
    QList<SongSearchRow> toList() const;
    operator QList<SongSearchRow>() const { return toList(); }

    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SongSearchRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SongSearchRow;

        const_iterator(const SongSearchResults* results, qsizetype i) : results_(results), i_(i) {}
        SongSearchRow operator*() const { return results_->row(i_); }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        const SongSearchResults* results_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Row
    {
        QString name;        // display name, category, or the whole text of a given row
        int number = 0;
        qint32 dayTime = 0;  // an entry's duration as whole seconds of a day
        SongSearchRow::Kind kind = SongSearchRow::Kind::Entry;
        bool given = false;  // `name` is the row's text
    };
    std::vector<Row> rows_;
    // Set instead of rows_ when the search listed everything.
    std::shared_ptr<const SongSearchListing> everything_;
    // Where entry rows added by number take their texts.
    std::shared_ptr<const SongSearchListing> names_;
};

} // namespace zarvo
