#pragma once

#include "common/error_log.h"
#include "player/played/played_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace zarvo {

class Catalogue;
class PlayerSettings;
class StreamUpdate;

// Records every play of a player row or a cart: the daily report files, the current
// song, the song-name stream update, the played log "Current_Played_Log.log", the
// played list, the catalogue's played marks and replay times, and the sponsorship
// seconds of the current hour. Every file is rewritten whole through a temporary file,
// so a crash or a full disk never leaves a report or the played log half-written; a
// failing step is reported in the error log and the play goes on.
class PlayedMaterial : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        const PlayerSettings& settings;
        const ErrorLog& errorLog;
        // Start_base_dir: the station directory with its trailing "/".
        QString startBaseDir;
        // Station time: the clock plus TIME_SHIFT.
        std::function<QDateTime()> stationTime;
        // The catalogue in force at the moment of the call.
        std::function<Catalogue&()> catalogue;
        // The song-name stream update; none switches it off.
        StreamUpdate* stream = nullptr;
    };

    static inline const QString kPlayedLogName = QStringLiteral("Current_Played_Log.log");
    static inline const QString kCurrentSongName = QStringLiteral("Current_song.txt");

    explicit PlayedMaterial(Services services, QObject* parent = nullptr);

    PlayedListModel& played_songs_list() { return list_; }
    const PlayedListModel& played_songs_list() const { return list_; }

    // Records one play: `song_name` is the file text, `cat_no` the row's catalogue
    // number (empty for carts), `sponsor` its sponsorship flag, `w_dur_1` its length.
    void write_to_played_file(const QString& song_name, const QString& cat_no, bool sponsor, double w_dur_1);

    // Rebuilds the played list from the played log at start-up.
    void Read_played_material();

    // Once a minute: drops expired rows, rewrites the played log, then runs the
    // recovery save (see setRecoverySave).
    void check_played_material_log();

    // Empties the played list and clears every played mark.
    void clear_played();

    // spon_time_play: seconds of sponsorship played in the current clock hour.
    double spon_time_play() const { return sponTimePlay_; }
    void resetSponsorshipTime() { sponTimePlay_ = 0; }
    // The clock's rule, run every second: the total starts again at minute 00 of every
    // hour. It goes by the hour rather than the first seconds of it, so a tick that
    // came late still resets it.
    void startSponsorshipHour(const QDateTime& stationTime);

    // stream_data of the last play: the request path of the song-name update.
    const QString& stream_data() const { return streamData_; }

    // The save of "player1.prg", "player2.prg" and "carts.prg" that the minute check
    // runs last.
    void setRecoverySave(std::function<void()> save) { recoverySave_ = std::move(save); }

    // Where the report files and "Current_song.txt" go; empty when no played-file
    // directory is set.
    QString playedFileDirectory() const;

signals:
    // Read_played_material's progress for the splash window.
    void readProgress(const QString& text);
    // Played marks or replay times changed: the catalogue browser refreshes.
    void catalogueMarksChanged();

private:
    double logDays() const;
    void writeReportFiles(const QDateTime& now, const QString& song_name, const QString& cat_no, bool sponsor,
                          const QString& duration);
    void appendLine(const QString& path, const QString& line);
    void rewritePlayedLog();

    Services services_;
    PlayedListModel list_;
    double sponTimePlay_ = 0;
    // Hours since the Julian day epoch of the hour spon_time_play counts; none before the first tick.
    qint64 sponsorshipHour_ = -1;
    QString streamData_;
    std::function<void()> recoverySave_;
};

} // namespace zarvo
