#include "../player/players/tone_files.h"
#include "process_wait.h"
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

// A 16-bit stereo WAV file whose samples rise steadily from start to end, so the
// value heard tells how far into the file the output is.
QByteArray rampWav(double seconds, int rate)
{
    const QByteArray tone = toneWav(440, seconds, 0.5, rate);
    QByteArray ramp = tone;
    const int frames = int((tone.size() - 44) / 4);
    for (int i = 0; i < frames; ++i) {
        const auto s = std::int16_t(std::lround(32767 * (0.05 + 0.9 * i / frames)));
        qToLittleEndian(s, ramp.data() + 44 + 4 * i);
        qToLittleEndian(s, ramp.data() + 44 + 4 * i + 2);
    }
    return ramp;
}

// A station with a 100 s song whose samples rise, a 100 s tone and a jingle, whose
// recovery files have Auto Recover on, and the played-file directory "played".
class RecoveryStation : public TempStation
{
public:
    RecoveryStation()
    {
        write("music/catalog.zarvo", "VERSION 1.0\r\n" + catalogueRecord("Rock\\", "a.wav", "00:01:40") +
                                         catalogueRecord("Rock\\", "b.wav", "00:01:40") +
                                         catalogueRecord("Jingles\\", "j.wav", "00:00:05"));
        write("music/Rock/a.wav", rampWav(100, 22050));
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
    // The played log's file texts, oldest first.
    QStringList playedFiles() const
    {
        QStringList files;
        for (const QString& line : lines("Current_Played_Log.log"))
            files << line.section(QLatin1Char('='), 1);
        return files;
    }
    // The titles in the day's material report, in order.
    QStringList reportedTitles() const
    {
        const QStringList reports = QDir(file("played")).entryList({"Played_Material_*.csv"});
        QStringList titles;
        for (const QString& report : reports)
            for (const QString& line : lines("played/" + report))
                titles << line.section(QStringLiteral(" , "), 2, 2);
        return titles;
    }
    // Where Player 1's top track was when the positions file was last written; -1 when
    // it names none.
    double savedPosition(const QString& track) const
    {
        for (const QString& line : lines("player_positions.dat"))
            if (line.startsWith("PLAYER 1 TOP=") && line.endsWith("," + track))
                return line.section(QLatin1Char('='), 1).section(QLatin1Char(','), 0, 0).toDouble();
        return -1;
    }
};

size_t firstHeard(const std::vector<float>& samples)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 0.02f)
            return i;
    return samples.size();
}

size_t lastHeard(const std::vector<float>& samples)
{
    for (size_t i = samples.size(); i > 0; --i)
        if (std::abs(samples[i - 1]) > 0.02f)
            return i - 1;
    return samples.size();
}

// The left channel of the WAV file the file backend wrote into `dir` for the device
// the players sounded on.
std::vector<float> output(const RecoveryStation& station, const QString& dir, int* rate)
{
    for (const QFileInfo& info : QDir(station.file(dir)).entryInfoList({"*.wav"}, QDir::Files)) {
        std::vector<float> samples = readWavLeft(info.filePath(), rate);
        if (firstHeard(samples) < samples.size())
            return samples;
    }
    return {};
}

void start(QProcess& player, const RecoveryStation& station, const QString& out, const QStringList& extra)
{
    QDir().mkpath(station.file(out));
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(kProgram, QStringList{"-platform", "offscreen", "--station", station.path(), "--audio",
                                       "file:" + station.file(out)} +
                               extra);
}

// The whole life of a station: a show started from the command line plays and is
// reported, and the recovery files follow it; the program is killed mid-track; started
// again, it comes back with both players and the carts and picks the song up where it
// was, without reporting it twice.
TEST(ZarvoPlayerRecovery, AKilledStationComesBackAndPlaysOnFromWhereItWas)
{
    RecoveryStation station;
    const QStringList expectedPlayer1 = {"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*", "Rock\\a.wav",
                                         "Rock\\b.wav"};
    const QStringList expectedPlayer2 = {"AUTO RECOVER=1", "Rock\\b.wav"};
    const QByteArray nineCarts = "AUTO RECOVER=1\r\n\r\n\r\nJingles\\j.wav\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    {
        QProcess player;
        start(player, station, "out1", {station.file("show.prg")});
        ASSERT_TRUE(player.waitForStarted(10000));
        ASSERT_TRUE(waitFor(player, 30000, [&] { return !station.playedFiles().isEmpty(); }))
            << "the show did not start";
        EXPECT_EQ(station.playedFiles(), QStringList{"Rock\\a.wav"});
        EXPECT_TRUE(QFile::exists(station.file("played/Current_song.txt")));
        EXPECT_EQ(station.reportedTitles(), QStringList{"a"});

        // The show went into Player 1 and started: its recovery file says so at once.
        ASSERT_TRUE(waitFor(player, 10000, [&] { return station.lines("player1.prg") == expectedPlayer1; }))
            << station.read("player1.prg").toStdString();
        EXPECT_EQ(station.lines("player2.prg"), expectedPlayer2);
        // The once-a-minute housekeeping writes the three recovery files, the carts last.
        ASSERT_TRUE(waitFor(player, 90000, [&] { return station.read("carts.prg") == nineCarts; }))
            << station.read("carts.prg").toStdString();
        EXPECT_EQ(station.lines("player1.prg"), expectedPlayer1);
        EXPECT_EQ(station.playedFiles(), QStringList{"Rock\\a.wav"});
        // Killed between two writes of the playing position.
        const double written = station.savedPosition("Rock\\a.wav");
        ASSERT_GT(written, 0) << station.read("player_positions.dat").toStdString();
        ASSERT_TRUE(waitFor(player, 5000, [&] { return station.savedPosition("Rock\\a.wav") > written; }));
        QThread::msleep(300);
        ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
        ASSERT_TRUE(player.waitForFinished(10000));
    }
    // What the first run played reached its output device: the song from its start to
    // the moment of the kill.
    int rate = 0;
    const std::vector<float> first = output(station, "out1", &rate);
    const size_t firstStart = firstHeard(first);
    ASSERT_LT(firstStart, first.size());
    ASSERT_GT(rate, 0);
    const double killedAt = double(lastHeard(first) - firstStart) / rate;
    EXPECT_GT(killedAt, 55);
    const double saved = station.savedPosition("Rock\\a.wav");
    EXPECT_GT(saved, killedAt - 1) << "the position was written less than once a second";

    QProcess player;
    start(player, station, "out2", {});
    ASSERT_TRUE(player.waitForStarted(10000));
    // The song plays on from where it was.
    ASSERT_TRUE(waitFor(player, 30000, [&] { return station.savedPosition("Rock\\a.wav") > saved + 2; }))
        << "the restored show did not play on: " << station.read("player_positions.dat").toStdString();
    EXPECT_EQ(station.lines("player2.prg"), expectedPlayer2);
    EXPECT_EQ(station.read("carts.prg"), nineCarts);
    // Heard again from where it was heard last: the first sample of the second run is
    // the one of the first run at that place, within a second.
    int secondRate = 0;
    const std::vector<float> second = output(station, "out2", &secondRate);
    ASSERT_EQ(secondRate, rate);
    const size_t secondStart = firstHeard(second);
    ASSERT_LT(secondStart + rate / 4, second.size());
    // A quarter of a second in, clear of the resampler's first samples.
    const float heard = second[secondStart + size_t(rate / 4)];
    size_t match = firstStart;
    while (match < first.size() && first[match] < heard)
        ++match;
    const double resumedAt = double(match - firstStart) / rate - 0.25;
    EXPECT_LE(resumedAt, killedAt + 0.1);
    EXPECT_GE(resumedAt, killedAt - 1);
    // Its play was recorded once, when it began in the first run.
    EXPECT_EQ(station.playedFiles(), QStringList{"Rock\\a.wav"});
    EXPECT_EQ(station.reportedTitles(), QStringList{"a"});

    // The next song starts at the cross-over and is recorded; the recovery file follows.
    ASSERT_TRUE(waitFor(player, 60000, [&] { return station.playedFiles().size() == 2; }))
        << "the next song did not start";
    EXPECT_EQ(station.playedFiles(), (QStringList{"Rock\\a.wav", "Rock\\b.wav"}));
    EXPECT_EQ(station.reportedTitles(), (QStringList{"a", "b"}));
    ASSERT_TRUE(waitFor(player, 10000, [&] {
        return station.lines("player1.prg")
               == QStringList{"AUTO RECOVER=1", "<<--Script-->>*Play*Player 1*", "Rock\\b.wav"};
    })) << station.read("player1.prg").toStdString();
    // The minute's housekeeping saves the carts the new run restored.
    QFile::remove(station.file("carts.prg"));
    ASSERT_TRUE(waitFor(player, 90000, [&] { return QFile::exists(station.file("carts.prg")); }));
    EXPECT_EQ(station.read("carts.prg"), nineCarts);
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    EXPECT_TRUE(player.waitForFinished(10000));
}

} // namespace
