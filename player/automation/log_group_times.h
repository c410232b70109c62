#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zarvo {

class Players;

// The times of the log groups handed to the players, kept by the row of each group's
// first event. A player list holds no times of its own, yet a station on its auto
// pilot must start a group on its time, whatever plays before it.
class LogGroupTimes
{
public:
    struct Group
    {
        int player = 0;
        int slot = -1;
        QString relative_path;  // the track in that slot when the group was handed over
        QDateTime at;
    };

    // After an event of a group due `at` was appended to `player`, which held
    // `lengthBefore` rows: when it went in as audio (not a missing file), its row now
    // stands for the group. False when nothing of it went in.
    bool handedOver(const Players& players, int player, int lengthBefore, const QDateTime& at);
    // The first row of `player`, from its top, that starts a group still to air: its
    // position and time. Groups whose row has left the list or already plays are
    // forgotten on the way, so a track slot used again is never taken for them.
    struct Due
    {
        int position = -1;
        QDateTime at;
    };
    std::optional<Due> nextGroup(const Players& players, int player);
    // Once a group is on air.
    void forget(const Players& players, int player, int position);

private:
    bool stillWaiting(const Players& players, const Group& group) const;

    QList<Group> groups_;
};

} // namespace zarvo
