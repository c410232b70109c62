#pragma once

#include "player/players/playing_positions_file.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zarvo {

class Players;

// The positions the players' tracks had reached when the station stopped, bound to
// the rows the recovery files put back. A bound track that starts again picks up
// where it was instead of from its start, and its play is not recorded a second time:
// it was recorded when it first began. A position is used once; it is forgotten when
// its row leaves the list, and a player's are all forgotten once it has picked up and
// then nothing of it plays any more (stopped or paused by hand).
class RestartPositions : public QObject
{
    Q_OBJECT
public:
    explicit RestartPositions(Players& players, QObject* parent = nullptr);

    // Right after the recovery files are loaded. Only a player whose list starts with
    // its "Play" script row was playing; its top saved position goes to the row below
    // that script row and the next one to the row after, each when the row is the same
    // track. A bound track already on its deck is moved there at once, so the times
    // the players show count from it.
    void restore(const QList<PlayingPosition>& saved);

    // The position a starting track of `player` in `slot` picks up from; nullopt for an
    // ordinary start. Answers a position once.
    std::optional<double> take(int player, int slot);

    bool pending() const { return !points_.isEmpty(); }

private:
    struct Point
    {
        int player = 0;
        int slot = -1;
        QString relative_path;
        double seconds = 0;
    };

    bool stillThere(const Point& point) const;
    bool anyPlaying(int player) const;
    void forgetGone(int player);

    Players& players_;
    QList<Point> points_;
    std::array<bool, 2> pickedUp_{false, false};
};

} // namespace zarvo
