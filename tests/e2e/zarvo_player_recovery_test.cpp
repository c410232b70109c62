#include "../player/players/tone_files.h"
#include "temp_station.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

const QString kProgram = QStringLiteral(ZARVO_PLAYER_PROGRAM);

QByteArray catalogueRecord(const QByteArray& category, const QByteArray& file, const QByteArray& duration)
{
    const QByteArrayList lines = {"CATAGORY=" + category, "FNAME=" + file, "DURATION=" + duration,
                                  "FADE IN=0", "FADE OUT=2", "CATALOG NO=----", "VERSION=V2.2", "VOLUME=100",
                                  "TALK IN=0", "TALK OUT=0", "COLOUR TEXT= 0", "COLOUR= 16777215",
                                  "ADDITIONAL INFO=", "SONG NAME=", "ARTIST=", "COMPOSER=", "NO. TIMES PER DAY=0",
                                  "SONG PACE=5", "CD NUMBER=", "ALBUM=", "SPONS AD=0"};
    return lines.join("\r\n") + "\r\n\r\n";
}

// A station with two songs of 100 s and a jingle, whose recovery files have Auto
// Recover on, and the played-file directory "played".
class RecoveryStation : public TempStation
{
public:
    RecoveryStation()
    {
        write("music/catalog.zarvo", "VERSION 1.0\r\n" + catalogueRecord("Rock\\", "a.wav", "00:01:40") +
                                         catalogueRecord("Rock\\", "b.wav", "00:01:40") +
                                         catalogueRecord("Jingles\\", "j.wav", "00:00:05"));
        write("music/Rock/a.wav", toneWav(440, 100, 0.5, 22050));
        write("music/Rock/b.wav", toneWav(660, 100, 0.5, 22050));
        write("music/Jingles/j.wav", toneWav(880, 5, 0.5, 22050));
        QDir().mkpath(file("played"));
        write("player.ini", ("SONG_SEARCH_DIRECTORY=" + file("music") + "/\r\nPLAYED_FILE_DIRECTORY=" +
                             file("played") + "/\r\nLOG_FOR_NO_OF_DAYS=1\r\n")
                                .toUtf8());
        write("player1.prg", "AUTO RECOVER=1\r\n");
        write("player2.prg", "AUTO RECOVER=1\r\nRock\\b.wav\r\n");
        write("carts.prg", "AUTO RECOVER=1\r\n\r\n\r\nJingles\\j.wav\r\n");
        write("show.prg", "Rock\\a.wav\r\nRock\\b.wav\r\n");
    }

    QStringList lines(const QString& name) const
    {
        const QString text = QString::fromLatin1(read(name));
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

bool waitFor(QProcess& process, int timeoutMs, const std::function<bool()>& done)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (done())
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return done();
}

void start(QProcess& player, const RecoveryStation& station, const QStringList& extra)
{
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(kProgram, QStringList{"-platform", "offscreen", "--station", station.path(), "--audio",
                                       "file:" + station.file("out")} +
                               extra);
}

// The whole life of a station: a show started from the command line plays and is
// reported; the program is killed; started again, it comes back with both players and
// the carts and plays on from its recovery files.
TEST(ZarvoPlayerRecovery, AKilledStationComesBackAndPlaysOn)
{
    RecoveryStation station;
    QDir().mkpath(station.file("out"));
    const QStringList expectedPlayer1 = {"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*", "Rock\\a.wav",
                                         "Rock\\b.wav"};
    const QStringList expectedPlayer2 = {"AUTO RECOVER=1", "Rock\\b.wav"};
    const QByteArray nineCarts = "AUTO RECOVER=1\r\n\r\n\r\nJingles\\j.wav\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    {
        QProcess player;
        start(player, station, {station.file("show.prg")});
        ASSERT_TRUE(player.waitForStarted(10000));
        ASSERT_TRUE(waitFor(player, 30000, [&] { return station.lines("Current_Played_Log.log").size() == 1; }))
            << "the show did not start";
        EXPECT_TRUE(station.lines("Current_Played_Log.log")[0].endsWith("=Rock\\a.wav"));
        EXPECT_TRUE(QFile::exists(station.file("played/Current_song.txt")));
        const QStringList reports = QDir(station.file("played")).entryList({"Played_Material_*.csv"});
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(station.read("played/" + reports[0]).contains(", Rock"));

        // The once-a-minute housekeeping writes the three recovery files, the carts last.
        ASSERT_TRUE(waitFor(player, 90000, [&] { return station.read("carts.prg") == nineCarts; }))
            << station.read("carts.prg").toStdString();
        EXPECT_EQ(station.lines("player1.prg"), expectedPlayer1);
        EXPECT_EQ(station.lines("player2.prg"), expectedPlayer2);
        EXPECT_EQ(station.lines("Current_Played_Log.log").size(), 1);
        ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
        ASSERT_TRUE(player.waitForFinished(10000));
    }
    // What the first run played reached its output device.
    const QFileInfoList outputs = QDir(station.file("out")).entryInfoList({"*.wav"}, QDir::Files, QDir::Size);
    ASSERT_FALSE(outputs.isEmpty());
    EXPECT_GT(outputs.first().size(), 1000000);

    QProcess player;
    start(player, station, {});
    ASSERT_TRUE(player.waitForStarted(10000));
    ASSERT_TRUE(waitFor(player, 30000, [&] { return station.lines("Current_Played_Log.log").size() == 2; }))
        << "the restored show did not play on";
    EXPECT_TRUE(station.lines("Current_Played_Log.log")[1].endsWith("=Rock\\a.wav"));

    // The first minute of the new run saves what it restored: the same players and carts.
    QFile::remove(station.file("player1.prg"));
    QFile::remove(station.file("player2.prg"));
    QFile::remove(station.file("carts.prg"));
    ASSERT_TRUE(waitFor(player, 90000, [&] { return QFile::exists(station.file("carts.prg")); }));
    EXPECT_EQ(station.lines("player1.prg"), expectedPlayer1);
    EXPECT_EQ(station.lines("player2.prg"), expectedPlayer2);
    EXPECT_EQ(station.read("carts.prg"), nineCarts);
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    EXPECT_TRUE(player.waitForFinished(10000));
}

} // namespace
