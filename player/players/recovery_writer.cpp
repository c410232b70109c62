#include "player/players/recovery_writer.h"

#include "common/atomic_file.h"
#include "common/file_write_error.h"
#include "common/routine_error.h"
#include "common/text_file.h"
#include "player/players/players.h"
#include "player/players/program_list_files.h"

#include <QFileInfo>

#include <algorithm>

namespace zarvo {
namespace {

const QString kSaveRoutine = QStringLiteral("Function Save_program");
const QString kPositionsRoutine = QStringLiteral("Sub save_playing_positions()");

struct RecoveryFile
{
    const QString& name;
    int target;
};

const std::array<RecoveryFile, 3>& recoveryFiles()
{
    static const std::array<RecoveryFile, 3> files{{
        {ProgramListFiles::kPlayer1File, ProgramListFiles::SaveRecoveryPlayer1},
        {ProgramListFiles::kPlayer2File, ProgramListFiles::SaveRecoveryPlayer2},
        {ProgramListFiles::kCartsFile, ProgramListFiles::SaveRecoveryCarts},
    }};
    return files;
}

// The same tracks in the same places, wherever they have got to.
bool sameTracks(const QList<PlayingPosition>& a, const QList<PlayingPosition>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].player != b[i].player || a[i].position != b[i].position || a[i].relative_path != b[i].relative_path)
            return false;
    return true;
}

} // namespace

RecoveryWriter::RecoveryWriter(Services services) : services_(std::move(services))
{
}

QString RecoveryWriter::positionsFile() const
{
    return services_.stationDirectory + playing_positions_file::kFileName;
}

void RecoveryWriter::start()
{
    for (size_t i = 0; i < recoveryFiles().size(); ++i)
        trapErrors(services_.errorLog, kSaveRoutine,
                   [&] { listsWritten_[i] = services_.programLists.programLines(recoveryFiles()[i].target); });
    positionsWritten_ = playingPositions();
    positionsWrittenAt_ = services_.clock.now();
    positionsStale_ = QFileInfo::exists(positionsFile());
    started_ = true;
}

void RecoveryWriter::tick()
{
    if (!started_)
        return;
    writeChangedLists();
    writePositions();
}

void RecoveryWriter::writeChangedLists()
{
    for (size_t i = 0; i < recoveryFiles().size(); ++i) {
        const RecoveryFile& file = recoveryFiles()[i];
        QStringList lines;
        if (!trapErrors(services_.errorLog, kSaveRoutine,
                        [&] { lines = services_.programLists.programLines(file.target); }))
            continue;
        if (lines == listsWritten_[i])
            continue;
        // Taken as written even when the write fails: the error is logged once per
        // change, and the minute's housekeeping tries again.
        listsWritten_[i] = lines;
        services_.programLists.saveProgramLines(services_.stationDirectory + file.name, lines);
    }
}

void RecoveryWriter::writePositions()
{
    const QList<PlayingPosition> positions = playingPositions();
    const QDateTime now = services_.clock.now();
    const qint64 sinceWritten = positionsWrittenAt_.msecsTo(now);
    // A clock set back counts as due, or the positions would stand still until it
    // caught up again.
    const qint64 interval =
        std::max(kPositionIntervalMs, qint64(double(kShortestRealIntervalMs) * services_.clock.rate()));
    const bool due = !positions.isEmpty() && (sinceWritten >= interval || sinceWritten < 0);
    if (!positionsStale_ && !due && sameTracks(positions, positionsWritten_))
        return;
    positionsWritten_ = positions;
    positionsWrittenAt_ = now;
    positionsStale_ = false;
    // A track whose name Windows-1252 cannot hold is left out: its row cannot go into
    // the recovery file either, whose save reports it.
    QByteArray bytes;
    for (const QString& line : playing_positions_file::lines(positions)) {
        bool lossless = true;
        const QByteArray encoded = encodeTextLines({line}, &lossless);
        if (lossless)
            bytes += encoded;
    }
    QString error;
    // Written up to ten times a second: a flush to disk each time would hold the
    // window thread while the disk is busy; a kill still finds a whole file.
    if (replaceFileWithoutFlush(positionsFile(), bytes, &error)) {
        positionsFailing_ = false;
        return;
    }
    // Tried again twice a second while a track plays: one line in the log per spell of
    // failures is enough.
    if (!positionsFailing_)
        trapErrors(services_.errorLog, kPositionsRoutine, [&] { throw fileWriteError(positionsFile(), error); });
    positionsFailing_ = true;
}

QList<PlayingPosition> RecoveryWriter::playingPositions() const
{
    QList<PlayingPosition> positions;
    if (!services_.programLists.Auto_recover())
        return positions;
    const Players& players = services_.players;
    for (int player = 0; player < kPlayerCount; ++player) {
        for (int position = 0; position < 2; ++position) {
            const int slot = players.slotAt(player, position);
            if (!players.tracks().inUse(slot))
                continue;
            const PlayerTrack& track = players.tracks()[slot];
            if (track.holdsPlayerDeck() && track.status == TrackStatus::Playing)
                positions.append({player, position, track.relative_path, track.position});
        }
    }
    return positions;
}

} // namespace zarvo
