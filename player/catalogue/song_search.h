#pragma once

#include "player/catalogue/catalogue.h"
#include "player/catalogue/song_search_results.h"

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

// Find_song_sub: every entry meeting all the criteria, in entry order, each category
// under a heading. `progress` is told the entry reached every 100 entries.
SongSearchResults Find_song_sub(const Catalogue& catalogue, const SongSearchCriteria& criteria,
                                const std::function<void(int entry)>& progress = {});

} // namespace zarvo
