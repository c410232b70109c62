#include "../catalogue/catalogue_files.h"
#include "../players/tone_files.h"
#include "station_start_up.h"

#include "common/day_number.h"
#include "common/text_file.h"
#include "player/core/station.h"
#include "player/played/played_material.h"
#include "player/players/players.h"
#include "player/players/playing_positions_file.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace zarvo;

namespace {

// A station that stopped at 09:00 while Player 1 played "a.wav" (20 s, cross-over 2 s
// before its end) 12.2 s in, with an auto row for 09:10:00 under it. The play was
// recorded when the track began.
class StoppedStation : public CatalogueStation
{
public:
    explicit StoppedStation(const QDateTime& stoppedAt)
    {
        const QStringList shortFade = {"FADE OUT=2"};
        writeCatalogue(0, catalogueText({{"Rock\\", "a.wav", "00:00:20", shortFade},
                                         {"Rock\\", "b.wav", "00:00:20", shortFade}}));
        for (const char* file : {"cat0/Rock/a.wav", "cat0/Rock/b.wav"})
            write(QString::fromLatin1(file), toneWav(440, 20, 0.5, 22050));
        write("player.ini", ("SONG_SEARCH_DIRECTORY=" + directory(0) + "\r\n").toUtf8());
        write("player1.prg", encodeTextLines({"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*", "Rock\\a.wav",
                                              "<<--Auto-->>*Jazz*09:10:00*"}));
        write("player2.prg", encodeTextLines({"AUTO RECOVER=1"}));
        write("carts.prg", encodeTextLines({"AUTO RECOVER=1"}));
        write(playing_positions_file::kFileName, encodeTextLines({"PLAYER 1 TOP=12.2,Rock\\a.wav"}));
        const double began = dayNumberFromDateTime(stoppedAt.addMSecs(-12200));
        write(PlayedMaterial::kPlayedLogName, encodeTextLines({QString::number(began, 'f', 12) + "=Rock\\a.wav"}));
    }
    QStringList reports() const { return QDir(path()).entryList({"Played_*.csv"}); }
    QStringList lines(const QString& name) const { return readTextLines(file(name)).value_or(QStringList{"<none>"}); }
};

const PlayerTrack& rowAt(Station& station, int player, int position)
{
    Players& players = station.players();
    return players.tracks()[players.slotAt(player, position)];
}

TEST(StationRestart, APlayingTrackPicksUpWhereItWasAndItsPlayIsNotRecordedAgain)
{
    ManualClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0))};
    StoppedStation dir(clock.now());
    const QByteArray playedLog = dir.read(PlayedMaterial::kPlayedLogName);
    Station station(dir.path(), clock);
    ASSERT_TRUE(startUp(station));
    EXPECT_TRUE(station.errors().entries().isEmpty()) << station.errors().entries().join('|').toStdString();
    ASSERT_EQ(playerPaths(station, 0),
              (QStringList{"<<--Script-->>*Play*Player 1*", "Rock\\a.wav", "<<--Auto-->>*Jazz*09:10:00*"}));
    // Cued under its script row, the track already stands where it was.
    EXPECT_DOUBLE_EQ(rowAt(station, 0, 1).position, 12.2);
    EXPECT_DOUBLE_EQ(rowAt(station, 0, 1).remaining, 20 - 12.2);

    // The script row presses Play: the track goes on from there, unrecorded.
    station.update_time_timer_1_Timer();
    const PlayerTrack& a = rowAt(station, 0, 0);
    ASSERT_EQ(a.relative_path, "Rock\\a.wav");
    EXPECT_EQ(a.status, TrackStatus::Playing);
    EXPECT_GE(a.position, 12.2);
    EXPECT_LT(a.position, 12.2 + 1);
    EXPECT_EQ(dir.read(PlayedMaterial::kPlayedLogName), playedLog);
    EXPECT_TRUE(dir.reports().isEmpty()) << dir.reports().join('|').toStdString();
    EXPECT_EQ(station.playedMaterial().played_songs_list().rows().size(), 1u);

    // The auto program times the auto row's bracket from the player's new end: what
    // is left of the track, not all of it.
    station.Log_timer_Timer();
    const PlayerTrack& autoRow = rowAt(station, 0, 1);
    ASSERT_EQ(autoRow.relative_path, "<<--Auto-->>*Jazz*09:10:00*");
    const double leftOfA = std::floor(a.remaining + 0.5) - a.cross_time;
    EXPECT_EQ(a.cross_time, 2);
    EXPECT_NEAR(leftOfA, 20 - 12.2 - 2, 1);
    EXPECT_DOUBLE_EQ(autoRow.remaining, 600 - leftOfA);

    // A later start of the same track is a new play, recorded as ever.
    station.players().Stop_button_Click(0);
    station.players().Play_button_Click(0);
    const QStringList log = dir.lines(PlayedMaterial::kPlayedLogName);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].endsWith("=Rock\\a.wav"));
    EXPECT_EQ(dir.reports(), QStringList{"Played_Material_12-12-26.csv"});
}

} // namespace
