#pragma once

#include "player/players/playing_positions_file.h"

#include "common/clock.h"
#include "common/error_log.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace zarvo {

class Players;
class ProgramListFiles;

// Keeps the recovery files up to the minute, and closer: on each player tick it
// rewrites whichever of "player1.prg", "player2.prg" and "carts.prg" no longer says
// what the players and carts hold (a track started or ended, a list or a cart was
// changed), so a burst of changes costs one write per tick. Beside them it keeps
// "player_positions.dat" with the playing tracks' positions, rewritten when the
// playing tracks change and every half second while they play, so a restart picks
// them up less than a second from where they were. Window thread only; every write
// goes through a temporary file renamed into place.
class RecoveryWriter
{
public:
    // How often the positions of playing tracks are written (station clock).
    static constexpr qint64 kPositionIntervalMs = 500;
    // ... but never more often than this in real time: on a clock run faster, half a
    // station second is a few real milliseconds, and each write is a synced file on the
    // window thread.
    static constexpr qint64 kShortestRealIntervalMs = 100;

    struct Services
    {
        const ErrorLog& errorLog;
        ProgramListFiles& programLists;
        const Players& players;
        const Clock& clock;
        QString stationDirectory;  // with its trailing "/"
    };

    explicit RecoveryWriter(Services services);

    // Once the recovery files have been read back: from now on changes are written.
    // What the players and carts hold now counts as written, since it came from those
    // files; a positions file left by the last run is replaced on the first tick.
    void start();
    bool isStarted() const { return started_; }

    // One player tick: the files whose content changed, and the positions when due.
    void tick();

    // The playing tracks of both players (the top of each list, and the track below
    // it while they overlap) with their positions; none while "Auto Recover" is off,
    // since nothing would be recovered.
    QList<PlayingPosition> playingPositions() const;

private:
    QString positionsFile() const;
    void writeChangedLists();
    void writePositions();

    Services services_;
    bool started_ = false;
    std::array<QStringList, 3> listsWritten_;
    QList<PlayingPosition> positionsWritten_;
    QDateTime positionsWrittenAt_;
    bool positionsStale_ = false;
    bool positionsFailing_ = false;
};

} // namespace zarvo
