#pragma once

#include "player/automation/log_event.h"

#include <QDate>
#include <QHash>
#include <QList>

namespace zarvo {

class AutoProgramList;
class Catalogue;
class Players;

// Where catalogue entries already stand in time: in the players' lists, among the
// schedule log's events and in the auto program's plan. A fill asks it so that it
// never draws a song those place within the song's replay interval of the moment the
// fill would play it, before or after.
class SongPlacements
{
public:
    // `moment` is a day number.
    void add(int entry, double moment);
    // Whether `entry` stands within `replayInterval` seconds of `moment`. An entry
    // without a replay interval may play once, so anywhere it stands counts.
    bool near(int entry, double moment, double replayInterval) const;
    bool isEmpty() const { return moments_.isEmpty(); }

    // Every audio row of both players, at the moment it is expected to start from
    // `now` on (a playing row where it started).
    void addPlayers(const Players& players, const Catalogue& catalogue, bool exactNames, double now);
    // Every event of the log of `day` whose reference names an entry, at its time.
    void addLog(const QList<LogEvent>& events, QDate day, const Catalogue& catalogue);
    // Every entry of the plan: a timed row at its time, a follower after the row
    // before it.
    void addPlan(const AutoProgramList& plan, const Catalogue& catalogue, bool exactNames);

private:
    QHash<int, QList<double>> moments_;
};

} // namespace zarvo
