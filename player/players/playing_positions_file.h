#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zarvo {

// Where a playing track of a player was: the track at the top of the player's list
// (and the one below it while the two overlap), in seconds from its start.
struct PlayingPosition
{
    int player = 0;     // 0 or 1
    int position = 0;   // 0 the top of the list, 1 the track below it
    QString relative_path;
    double seconds = 0;

    bool operator==(const PlayingPosition&) const = default;
};

// "player_positions.dat" beside the recovery files: the playing tracks' positions, so
// a restart with "Auto Recover" on picks them up where they were. Setting-style lines,
// one per playing track, the position first because a path may hold any character:
//   PLAYER 1 TOP=45.25,Rock\a.wav
//   PLAYER 1 NEXT=.75,Rock\b.wav
// No line at all when nothing plays.
namespace playing_positions_file {

inline const QString kFileName = QStringLiteral("player_positions.dat");

QStringList lines(const QList<PlayingPosition>& positions);
// Lines that are not of this form, or name no track, are passed over.
QList<PlayingPosition> read(const QStringList& lines);
// The file read; nothing when it is missing or cannot be opened.
QList<PlayingPosition> readFile(const QString& path);

} // namespace playing_positions_file
} // namespace zarvo
