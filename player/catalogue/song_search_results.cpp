/*
 * Answers the result list's rows in one of two ways: from a shared no-criteria listing, worked out
 * per position, or from a compact vector of rows appended by a search or given whole. An entry row
 * stores its duration as seconds of a day, or, when added by number alone, nothing; it then reads
 * its name and duration from the listing passed to takeEntryTextsFrom. Texts and keys are formed
 * only when a row is asked for.
 */
#include "player/catalogue/song_search_results.h"

namespace zarvo {

namespace {

// "hh:mm:ss - " + name, in one allocation.
QString entryRowText(qint32 dayTime, const QString& name)
{
    // Hours stay at two digits because dayTimeOf keeps the value below 86400; e.g. 3725 gives
    // "01:02:05". The 11 reserved characters are "hh:mm:ss" and " - ".
    const qint32 parts[3] = {dayTime / 3600, (dayTime / 60) % 60, dayTime % 60};
    QString text;
    text.reserve(11 + name.size());
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += QLatin1Char(char('0' + parts[i] / 10));
        text += QLatin1Char(char('0' + parts[i] % 10));
    }
    text += QLatin1String(" - ");
    text += name;
    return text;
}

QString headingText(const QString& category)
{
    return QStringLiteral("<<--Catagory ") + category + QStringLiteral(" -->>");
}

} // namespace

QString SongSearchRow::key() const
{
    // The not-found row shares the entry prefix; e.g. a heading numbered -12 gives "B-12".
    const char prefix = kind == Kind::Heading ? 'B' : kind == Kind::Separator ? 'C' : 'A';
    return QLatin1Char(prefix) + QString::number(number);
}

SongSearchResults::SongSearchResults(const QList<SongSearchRow>& rows)
{
    rows_.reserve(size_t(rows.size()));
    for (const SongSearchRow& row : rows)
        rows_.push_back({row.text, row.number, 0, row.kind, true});
}

SongSearchResults::SongSearchResults(std::shared_ptr<const SongSearchListing> everything)
    : everything_(std::move(everything))
{
}

namespace {

SongSearchRow::Kind kindOf(SongSearchListing::Kind kind)
{
    switch (kind) {
    case SongSearchListing::Kind::Heading:
        return SongSearchRow::Kind::Heading;
    case SongSearchListing::Kind::Separator:
        return SongSearchRow::Kind::Separator;
    case SongSearchListing::Kind::Entry:
        break;
    }
    return SongSearchRow::Kind::Entry;
}

// Whole seconds of the day a duration shows.
qint32 dayTimeOf(double duration)
{
    // Fractions are dropped and whole days wrapped; e.g. 90061.7 gives 3661, shown as 01:01:01.
    // Zero, negative and NaN durations give 0.
    return duration > 0 ? qint32(qint64(duration) % 86400) : 0;
}

} // namespace

SongSearchRow::Kind SongSearchResults::kind(qsizetype i) const
{
    return everything_ ? kindOf(everything_->row(i).kind) : rows_[size_t(i)].kind;
}

int SongSearchResults::number(qsizetype i) const
{
    if (!everything_)
        return rows_[size_t(i)].number;
    const SongSearchListing::Row row = everything_->row(i);
    // Headings and separators are numbered by the negated first entry under them, as Find_song_sub
    // numbers the ones it appends.
    return row.kind == SongSearchListing::Kind::Entry ? row.entry : -row.entry;
}

void SongSearchResults::appendEntry(int number, double duration, const QString& displayName)
{
    rows_.push_back({displayName, number, dayTimeOf(duration), SongSearchRow::Kind::Entry, false});
}

void SongSearchResults::appendEntry(int number)
{
    // A null name marks the row for text() to read from names_.
    rows_.push_back({QString(), number, 0, SongSearchRow::Kind::Entry, false});
}

void SongSearchResults::appendHeading(int number, const QString& category)
{
    rows_.push_back({category, number, 0, SongSearchRow::Kind::Heading, false});
}

void SongSearchResults::appendSeparator(int number)
{
    rows_.push_back({QString(), number, 0, SongSearchRow::Kind::Separator, false});
}

void SongSearchResults::appendNotFound(int number)
{
    rows_.push_back({QString(), number, 0, SongSearchRow::Kind::NotFound, false});
}

QString SongSearchResults::text(qsizetype i) const
{
    if (everything_) {
        const SongSearchListing::Row row = everything_->row(i);
        switch (row.kind) {
        case SongSearchListing::Kind::Entry:
            return entryRowText(dayTimeOf(everything_->duration(row.entry)), everything_->name(row.entry));
        case SongSearchListing::Kind::Heading:
            return headingText(everything_->headingCategory(row.heading));
        case SongSearchListing::Kind::Separator:
            return QString();
        }
    }
    const Row& row = rows_[size_t(i)];
    if (row.given)
        return row.name;
    switch (row.kind) {
    case SongSearchRow::Kind::Entry:
        // When no listing was taken, the stored null name and zero day time are shown instead.
        if (row.name.isNull() && names_)
            return entryRowText(dayTimeOf(names_->duration(row.number)), names_->name(row.number));
        return entryRowText(row.dayTime, row.name);
    case SongSearchRow::Kind::Heading:
        return headingText(row.name);
    case SongSearchRow::Kind::Separator:
        return QString();
    case SongSearchRow::Kind::NotFound:
        return QStringLiteral("<<Search Did not find Any Matchs>>");
    }
    return QString();
}

QString SongSearchResults::key(qsizetype i) const
{
    // Only kind and number go into the key, so no row text is formed.
    return SongSearchRow{kind(i), QString(), number(i)}.key();
}

QList<SongSearchRow> SongSearchResults::toList() const
{
    // Unlike size() and kind(), this forms every row's text.
    QList<SongSearchRow> list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(row(i));
    return list;
}

} // namespace zarvo
