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
    QString key;   // "A" + entry number, "B"/"C" + the negated number of the heading's first match
    int entry = 0; // the entry to program; 0 for every other kind of row
};

// Find_song_sub: every entry meeting all the criteria, in entry order, each category
// under a heading. `progress` is told the entry reached every 100 entries.
QList<SongSearchRow> Find_song_sub(const Catalogue& catalogue, const SongSearchCriteria& criteria,
                                   const std::function<void(int entry)>& progress = {});

} // namespace zarvo
