/*
 * Records, for each catalogue entry number, the moments (as day numbers) at which that entry is
 * placed, and answers whether an entry lies within a replay interval of a given moment. The
 * moments come from three sources: the players' lists, a day's log events and the auto program's
 * plan. Each add routine converts its source's times to fractional days and passes them through
 * add(), which drops entry 0. near() compares the stored moments in seconds.
 */
#include "player/automation/song_placements.h"

#include "player/automation/auto_program_list.h"

#include "common/day_number.h"
#include "common/numbers.h"
#include "player/catalogue/catalogue.h"
#include "player/players/players.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

namespace {

constexpr double kSecondsPerDay = 86400;

} // namespace

void SongPlacements::add(int entry, double moment)
{
    // Entry 0 is what the catalogue lookups return when nothing matches, so unmatched rows and
    // events are dropped here.
    if (entry > 0)
        moments_[entry].append(moment);
}

bool SongPlacements::near(int entry, double moment, double replayInterval) const
{
    const auto found = moments_.constFind(entry);
    if (found == moments_.constEnd())
        return false;
    // With a zero or negative interval, any placement of the entry counts as near, however far
    // away it is.
    if (replayInterval <= 0)
        return true;
    return std::any_of(found->cbegin(), found->cend(), [&](double placed) {
        // Moments are in days, so the gap is scaled to seconds. Moments 0.01 days apart are 864 s
        // apart, which is near for an interval of 900 but not for one of 600.
        return std::fabs(moment - placed) * kSecondsPerDay < replayInterval;
    });
}

void SongPlacements::addPlayers(const Players& players, const Catalogue& catalogue, bool exactNames, double now)
{
    for (int player = 0; player < kPlayerCount; ++player) {
        double next = now;
        for (int position = 0; position < players.listLength(player); ++position) {
            const int slot = players.slotAt(player, position);
            if (!players.tracks().inUse(slot))
                continue;
            const PlayerTrack& track = players.tracks()[slot];
            if (track.isSpecial())
                continue;
            // A playing row started `position` seconds before `now`. A waiting row starts at
            // `next`, the end of the rows before it.
            const double start =
                track.status == TrackStatus::Playing ? now - track.position / kSecondsPerDay : next;
            add(catalogue.findSong(track.relative_path, exactNames), start);
            // A row's own length less its fade-out moves `next` on: a 200 s track with a 10 s
            // fade-out advances it by 190 s. The max keeps `next` from moving back.
            next = std::max(next, start + std::max(0.0, track.duration - track.fade_out) / kSecondsPerDay);
        }
    }
}

void SongPlacements::addLog(const QList<LogEvent>& events, QDate day, const Catalogue& catalogue)
{
    const double midnight = dayNumberFromDate(day);
    for (const LogEvent& event : events) {
        const std::optional<int> second = logEventSecond(event.log_time);
        if (second && !event.Log_ref_no.trimmed().isEmpty())
            add(catalogue.findCatalogNumber(event.Log_ref_no), midnight + *second / kSecondsPerDay);
    }
}

void SongPlacements::addPlan(const AutoProgramList& plan, const Catalogue& catalogue, bool exactNames)
{
    double next = 0;
    for (int i = 0; i < plan.size(); ++i) {
        const AutoProgramRow& row = plan.row(i);
        const AutoProgramSlot& slot = plan.slotOf(i);
        // A timed row restarts the chain at its own start. An untimed row follows the previous
        // row's end, counted from 0 before any timed row.
        const double start = row.timed() ? numericPrefix(row.startNumber) : next;
        next = start + std::max(0.0, slot.length()) / kSecondsPerDay;
        if (!slot.isFill())
            add(catalogue.findSong(slot.path, exactNames), start);
    }
}

} // namespace zarvo
