#pragma once

#include "player/catalogue/catalogue.h"

#include <QList>
#include <QString>
#include <QTime>

#include <functional>

namespace zarvo {

// The criteria of the "Zarvo Find Song" window.
struct SongSearchCriteria
{
    enum class TimeMode { Ignore, Between, Exact }; // Not_time, Option1, Time_exact
    TimeMode timeMode = TimeMode::Ignore;
    QTime startTime;    // Find_song_start_time
    QTime endTime;      // Find_song_end_time
    QTime exactTime;    // Find_song_exact_time
    QString catalogNo;  // Find_catalog_no: matched whole
    QString name;       // Find_Name: contained in the display name
    QString category = anyCategory(); // find_Category: contained in the category

    static const QString& anyCategory(); // "<<--Any Category-->>"
};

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

// Find_song_sub: every entry meeting all the criteria, in entry order, each category
// under a heading. `progress` is told the entry reached every 100 entries.
QList<SongSearchRow> Find_song_sub(const Catalogue& catalogue, const SongSearchCriteria& criteria,
                                   const std::function<void(int entry)>& progress = {});

} // namespace zarvo
