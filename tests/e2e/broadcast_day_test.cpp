// The hours of a broadcast day where things break, run by the program itself forty
// times faster than real time on the null backend: late evening into the next day, and
// the middle of a day with a kill -9 and a restart. The station runs unattended on its
// auto pilot; everything is checked through the files it writes.
#include "../player/players/tone_files.h"
#include "scoped_time_zone.h"
#include "process_wait.h"
#include "temp_station.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <optional>

namespace {

const QString kProgram = QStringLiteral(ZARVO_PLAYER_PROGRAM);
// An hour of station time in a minute and a half of real time: both runs together
// stay within four minutes in the sanitizer build.
const int kRate = 40;
// A start is due within a second of its slot. The window thread's tick starts it and
// stamps the played log; on a loaded sanitizer build that tick runs up to about 150 ms
// of real time late, which at kRate is six seconds more of station time. A group that
// is not cut in on its time misses by minutes, far beyond this.
const qint64 kOnTimeMs = 1000 + kRate * 150;
// Dead air counts after eight seconds of station time, 200 ms of real time at kRate:
// shorter, a stalled tick on a loaded machine would read as silence.
const int kDeadAirSeconds = 8;
const QDate kSunday(2026, 12, 13);
const QDate kMonday(2026, 12, 14);
// Plain tones at a low sample rate keep an hour of music small on disk.
const int kSampleRate = 4000;

struct Item
{
    QByteArray category;  // with its trailing backslash
    QByteArray file;
    int seconds = 0;
    int fadeOut = 0;
    QByteArray catalogNumber = "----";
    bool written = true;

    QString relativePath() const { return QString::fromLatin1(category + file); }
};

QByteArray catalogueRecord(const Item& item)
{
    const QTime length = QTime(0, 0).addSecs(item.seconds);
    const QByteArrayList lines = {"CATAGORY=" + item.category, "FNAME=" + item.file,
                                  "DURATION=" + length.toString("hh:mm:ss").toLatin1(), "FADE IN=0",
                                  "FADE OUT=" + QByteArray::number(item.fadeOut), "CATALOG NO=" + item.catalogNumber,
                                  "VERSION=V2.2", "VOLUME=100", "TALK IN=0", "TALK OUT=0", "COLOUR TEXT= 0",
                                  "COLOUR= 16777215", "ADDITIONAL INFO=", "SONG NAME=", "ARTIST=", "COMPOSER=",
                                  "NO. TIMES PER DAY=0", "SONG PACE=5", "CD NUMBER=", "ALBUM=", "SPONS AD=0"};
    return lines.join("\r\n") + "\r\n\r\n";
}

// One row of a schedule log in the "Other" format: time, reference, title and length
// at their fixed places.
QByteArray logRow(const char* time, int reference, const QByteArray& title, int seconds)
{
    return QByteArray(time) + ' ' + QByteArray::number(reference).rightJustified(5, '0') + ' ' +
           title.leftJustified(29, ' ', true) + "  " + QByteArray::number(seconds).rightJustified(4, '0') + "\r\n";
}

// The log's events of one group time: their references in order.
struct LogGroup
{
    QDateTime at;
    QList<int> references;
};

// A day number of the station's files as the date and time it names.
QDateTime fromDayNumber(double day)
{
    const qint64 ms = qint64(std::llround(day * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(ms / 86400000), QTime(0, 0).addMSecs(int(ms % 86400000)));
}

struct Play
{
    QDateTime at;
    QString file;
};

// A station that runs itself: forty songs in "Music" (the auto pilot's default music),
// idents and a promo with catalogue numbers for the schedule log, a promo whose file
// is missing, two specials for an auto pilot window, and a sweeper in cart 1 that an
// hourly macro fires. Dead air counts after kDeadAirSeconds.
class BroadcastStation : public TempStation
{
public:
    BroadcastStation()
    {
        // Twenty lengths from 2:20 to 3:36, each under two names, so no two draws are
        // the same file and a fill can come close to any length it is asked for.
        for (int i = 0; i < 40; ++i)
            items_.push_back({"Music\\", "song" + QByteArray::number(i + 10) + ".wav", 140 + 4 * (i % 20), 2});
        items_.push_back({"Idents\\", "top.wav", 10, 0, "1001"});
        items_.push_back({"Idents\\", "half.wav", 8, 0, "1002"});
        items_.push_back({"Promos\\", "promo.wav", 20, 0, "1003"});
        items_.push_back({"Promos\\", "gone.wav", 15, 0, "1004", false});
        items_.push_back({"Specials\\", "special1.wav", 60, 2});
        items_.push_back({"Specials\\", "special2.wav", 70, 2});
        items_.push_back({"Jingles\\", "sweep.wav", 4, 0});
        QByteArray catalogue = "VERSION 1.0\r\n";
        std::map<int, QString> byLength;
        int tone = 0;
        for (const Item& item : items_) {
            catalogue += catalogueRecord(item);
            if (!item.written)
                continue;
            const QString path = "music/" + QString::fromLatin1(item.category).chopped(1) + "/" +
                                 QString::fromLatin1(item.file);
            // A song of a length already written is a link to that file.
            if (item.category == "Music\\" && byLength.count(item.seconds)) {
                QDir().mkpath(QFileInfo(file(path)).path());
                QFile::link(byLength[item.seconds], file(path));
                continue;
            }
            write(path, toneWav(300 + 40 * (tone++ % 12), item.seconds, 0.5, kSampleRate));
            byLength[item.seconds] = file(path);
        }
        write("music/catalog.zarvo", catalogue);
        QDir().mkpath(file("played"));
        write("player.ini", ("SONG_SEARCH_DIRECTORY=" + file("music") + "/\r\nPLAYED_FILE_DIRECTORY=" +
                             file("played") + "/\r\nLOG_FOR_NO_OF_DAYS=1\r\nDEAD_AIR_SECONDS=" + QString::number(kDeadAirSeconds) + "\r\nAUTO_PILOT=1\r\n")
                                .toUtf8());
        write("player1.prg", "AUTO RECOVER=1\r\n");
        write("player2.prg", "AUTO RECOVER=1\r\n");
        write("carts.prg", "AUTO RECOVER=1\r\nJingles\\sweep.wav\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
        // Every hour at half a minute to the hour, the sweeper; and again the next hour.
        write("hourly.mac", "*Wait for Time*Equals*mm:ss*00:59:30*\r\n*Carts*Play*Cart 1*\r\n"
                            "*Run Macro*Filename*hourly.mac*\r\n");
    }

    const Item& item(const QByteArray& file) const
    {
        for (const Item& i : items_)
            if (i.file == file)
                return i;
        ADD_FAILURE() << "no item " << file.constData();
        return items_.front();
    }
    const Item* itemByNumber(int reference) const
    {
        for (const Item& i : items_)
            if (i.catalogNumber == QByteArray::number(reference))
                return &i;
        return nullptr;
    }
    // A player's play is named by its relative path, a cart's by its whole path.
    const Item* itemByPath(const QString& path) const
    {
        const QString native = QString(path).replace('\\', '/');
        for (const Item& i : items_)
            if (native.endsWith("/" + i.relativePath().replace('\\', '/'), Qt::CaseInsensitive) ||
                i.relativePath().compare(path, Qt::CaseInsensitive) == 0)
                return &i;
        return nullptr;
    }

    // The schedule log of `date` with the groups given, and the groups remembered for
    // the checks.
    void writeLog(QDate date, const QList<std::pair<const char*, QList<int>>>& groups)
    {
        QByteArray text;
        for (const auto& [time, references] : groups) {
            for (int reference : references) {
                const Item* i = itemByNumber(reference);
                text += logRow(time, reference, i ? i->file : QByteArray("?"), i ? i->seconds : 0);
            }
            groups_.push_back({QDateTime(date, QTime::fromString(time, "hh:mm:ss")), references});
        }
        write("l" + date.toString("ddMMyy") + ".sch", text);
    }
    const QList<LogGroup>& logGroups() const { return groups_; }

    QStringList lines(const QString& name) const
    {
        return QString::fromLatin1(read(name)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Every play the played log holds, oldest first.
    QList<Play> plays() const
    {
        QList<Play> result;
        for (const QString& line : lines("Current_Played_Log.log"))
            result.push_back({fromDayNumber(line.section('=', 0, 0).trimmed().toDouble()),
                              line.section('=', 1).trimmed()});
        return result;
    }
    // Every play of the material reports, as time of day and title, with the date of
    // its report.
    QList<std::pair<QDateTime, QString>> reported() const
    {
        QList<std::pair<QDateTime, QString>> result;
        for (const QString& report : QDir(file("played")).entryList({"Played_Material_*.csv"}, QDir::Files)) {
            const QDate date = QDate::fromString(report.mid(16, 8), "dd-MM-yy").addYears(100);
            for (const QString& line : lines("played/" + report))
                result.push_back({QDateTime(date, QTime::fromString(line.section(" , ", 0, 0), "hh:mm:ss")),
                                  line.section(" , ", 2, 2)});
        }
        return result;
    }
    QString errorLog() const { return QString::fromLatin1(read("Errors Encountered.txt")); }
    // Episodes of dead air the guard recorded (the file's lines after its header).
    QStringList deadAir() const
    {
        QStringList episodes = lines("Dead_Air_Log.csv");
        if (!episodes.isEmpty() && episodes.first().startsWith("Start,"))
            episodes.removeFirst();
        return episodes;
    }
    // Where Player 1's top track was at the last write of the positions file.
    std::optional<std::pair<QString, double>> topPosition() const
    {
        for (const QString& line : lines("player_positions.dat"))
            if (line.startsWith("PLAYER 1 TOP="))
                return std::make_pair(line.section(',', 1), line.section('=', 1).section(',', 0, 0).toDouble());
        return std::nullopt;
    }

private:
    std::vector<Item> items_;
    QList<LogGroup> groups_;
};

void start(QProcess& player, const BroadcastStation& station, const QDateTime& at)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TZ", "UTC");
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(station.path());
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(kProgram, {"-platform", "offscreen", "--station", station.path(), "--audio", "null", "--clock-rate",
                            QString::number(kRate), "--clock-start", at.toString("yyyy-MM-dd hh:mm:ss")});
    ASSERT_TRUE(player.waitForStarted(10000));
}

void stop(QProcess& player)
{
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    EXPECT_TRUE(player.waitForFinished(10000));
}

QString describe(const QList<Play>& plays)
{
    QString text;
    for (const Play& play : plays)
        text += play.at.toString("dd hh:mm:ss.zzz ") + play.file + "\n";
    return text;
}

// Every log group between `from` and `to` aired on its time: the first of its events
// that has a file within a second of the group's time, each further one within a
// second of the end of the one before.
void expectLogOnTime(const BroadcastStation& station, const QList<Play>& plays, const QDateTime& from,
                     const QDateTime& to)
{
    int checked = 0;
    for (const LogGroup& group : station.logGroups()) {
        if (group.at < from || group.at > to)
            continue;
        QDateTime due = group.at;
        for (int reference : group.references) {
            const Item* item = station.itemByNumber(reference);
            ASSERT_NE(item, nullptr);
            if (!item->written)
                continue;
            const auto aired = std::find_if(plays.begin(), plays.end(), [&](const Play& play) {
                return play.file == item->relativePath() && std::abs(play.at.msecsTo(due)) < 120000;
            });
            ASSERT_NE(aired, plays.end()) << item->file.constData() << " due " << due.toString().toStdString()
                                          << " never aired:\n" << describe(plays).toStdString();
            EXPECT_LE(std::abs(aired->at.msecsTo(due)), kOnTimeMs)
                << item->file.constData() << " due " << due.toString("hh:mm:ss").toStdString() << " aired "
                << aired->at.toString("hh:mm:ss.zzz").toStdString();
            due = aired->at.addSecs(item->seconds - item->fadeOut);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no log group fell inside the run";
}

// The played log and the material reports hold the same plays, and no play twice.
void expectEveryPlayOnce(const BroadcastStation& station, const QList<Play>& plays)
{
    // Seconds are cut off in the reports. A cart's play is named by its whole path,
    // which the catalogue does not know, so a restart drops it from the played log
    // while its report line stays: only the players' plays are compared.
    std::vector<std::string> fromLog;
    for (const Play& play : plays) {
        if (play.file.contains('/'))
            continue;
        const QString name = play.file.section('\\', -1).section('/', -1);
        fromLog.push_back((play.at.toString("dd hh:mm:ss ") + name.left(name.lastIndexOf('.'))).toStdString());
    }
    std::vector<std::string> reported;
    for (const auto& [at, title] : station.reported())
        if (title != "sweep")
            reported.push_back((at.toString("dd hh:mm:ss ") + title).toStdString());
    std::sort(fromLog.begin(), fromLog.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, fromLog);
    for (qsizetype i = 1; i < plays.size(); ++i) {
        const Item* item = station.itemByPath(plays[i].file);
        ASSERT_NE(item, nullptr) << plays[i].file.toStdString();
        // A song heard again from the start, without one in between, is a play counted twice.
        EXPECT_FALSE(plays[i].file == plays[i - 1].file && item->category != "Jingles\\")
            << "played twice: " << plays[i].file.toStdString() << "\n" << describe(plays).toStdString();
    }
}

// 23:27 to 00:31 across midnight: log groups every quarter of an hour from the day's
// log and the next day's, a promo whose file is missing, an auto pilot window after
// midnight, the sweeper before the hour, and a minute the operator pauses the on-air
// player by macro.
TEST(BroadcastDay, AcrossMidnightEveryEventAirsOnTimeAndTheNewDayHasItsFiles)
{
    const ScopedTimeZone utc("UTC");
    BroadcastStation station;
    station.writeLog(kSunday, {{"23:30:00", {1002, 1003}}, {"23:45:00", {1004, 1002}}});
    station.writeLog(kMonday, {{"00:00:00", {1001}}, {"00:15:00", {1002}}, {"00:30:00", {1001, 1003}}});
    station.write("A_P_Music_def.lst", "Music\r\n<Mon 00:05:00 To 00:40:00> - " +
                                           station.file("window.prg").toUtf8() + "\r\n");
    station.write("window.prg", "Specials\\special1.wav\r\nSpecials\\special2.wav\r\n");
    station.write("mute.mac", "*Wait for Time*Equals*hh:mm:ss*00:10:00*\r\n*Pause*Player 1*\r\n"
                              "*Wait for Time*Equals*hh:mm:ss*00:11:00*\r\n*Play*Player 1*\r\n");
    station.write("end.mac", "*Wait for Time*Equals*hh:mm:ss*00:31:00*\r\n*Save Program*Player 1*Filename*end.prg*\r\n");
    station.write("Autoexec.mac", "*Run Macro*Filename*hourly.mac*\r\n*Run Macro*Filename*mute.mac*\r\n"
                                  "*Run Macro*Filename*end.mac*\r\n");

    QProcess player;
    start(player, station, QDateTime(kSunday, QTime(23, 27, 0)));
    // Sixty-four station minutes; the guard is far beyond what the run takes.
    ASSERT_TRUE(waitFor(player, 200000, [&] { return station.exists("end.prg"); }))
        << "the station never reached 00:31:00\n" << describe(station.plays()).toStdString();
    stop(player);

    const QList<Play> plays = station.plays();
    ASSERT_FALSE(plays.isEmpty());
    expectLogOnTime(station, plays, QDateTime(kSunday, QTime(23, 29, 0)), QDateTime(kMonday, QTime(0, 30, 0)));
    expectEveryPlayOnce(station, plays);

    // The music never stopped: no episode of dead air, no step taken.
    EXPECT_EQ(station.deadAir(), QStringList()) << station.errorLog().toStdString();
    EXPECT_FALSE(station.errorLog().contains("Dead air")) << station.errorLog().toStdString();
    // The paused minute was left alone: nothing was started or recorded in it.
    for (const Play& play : plays)
        EXPECT_FALSE(play.at > QDateTime(kMonday, QTime(0, 10, 1)) && play.at < QDateTime(kMonday, QTime(0, 11, 0)))
            << "started while the operator held the player: " << play.file.toStdString();

    // The sweeper went out at half a minute to midnight.
    const auto sweep = std::find_if(plays.begin(), plays.end(), [](const Play& p) { return p.file.contains("sweep"); });
    ASSERT_NE(sweep, plays.end()) << describe(plays).toStdString();
    EXPECT_LE(std::abs(sweep->at.msecsTo(QDateTime(kSunday, QTime(23, 59, 30)))), kOnTimeMs);
    // The window's specials aired once each, inside their window.
    for (const char* special : {"Specials\\special1.wav", "Specials\\special2.wav"}) {
        const auto count = std::count_if(plays.begin(), plays.end(), [&](const Play& p) { return p.file == special; });
        EXPECT_EQ(count, 1) << special << "\n" << describe(plays).toStdString();
        for (const Play& play : plays) {
            if (play.file == special) {
                EXPECT_GE(play.at, QDateTime(kMonday, QTime(0, 5, 0))) << special;
            }
        }
    }

    // Midnight opened the new day's reports; each day's report holds its own plays.
    const QStringList reports = QDir(station.file("played")).entryList({"Played_Material_*.csv"}, QDir::Files);
    EXPECT_EQ(reports, (QStringList{"Played_Material_13-12-26.csv", "Played_Material_14-12-26.csv"}));
    for (const auto& [at, title] : station.reported())
        EXPECT_TRUE(at >= QDateTime(kSunday, QTime(23, 27, 0)) && at <= QDateTime(kMonday, QTime(0, 31, 0)))
            << title.toStdString() << " " << at.toString().toStdString();

    // The missing promo is told once when the log is read and once when its load fails
    // at its time, by its name; neither is repeated.
    const QString log = station.errorLog();
    EXPECT_EQ(log.count("(gone.wav): file not found"), 1) << log.toStdString();
    EXPECT_EQ(log.count("Err Load Promos\\gone.wav"), 1) << log.toStdString();
    EXPECT_EQ(log.count("gone.wav"), 2) << log.toStdString();
    if (HasFailure())
        ADD_FAILURE() << "the station's error log:\n" << log.toStdString() << "\nplayed:\n" << describe(plays).toStdString();
}

// 11:57 to 13:01, killed at 12:20 and started again: the song playing at the kill
// plays on from where it was, nothing is recorded twice, and the log stays on time
// on both sides of the restart.
TEST(BroadcastDay, MiddayWithAKillAndARestartStaysOnTimeAndBillsOnce)
{
    const ScopedTimeZone utc("UTC");
    BroadcastStation station;
    station.writeLog(kSunday, {{"12:00:00", {1001}},
                               {"12:15:00", {1002, 1003}},
                               {"12:30:00", {1001}},
                               {"12:45:00", {1002}},
                               {"13:00:00", {1001}}});
    station.write("A_P_Music_def.lst", "Music\r\n<Sun 12:05:00 To 12:50:00> - " +
                                           station.file("midday.prg").toUtf8() + "\r\n");
    station.write("midday.prg", "Specials\\special1.wav\r\n");
    station.write("kill.mac", "*Wait for Time*Equals*hh:mm:ss*12:20:00*\r\n*Save Program*Player 2*Filename*kill.prg*\r\n");
    station.write("end.mac", "*Wait for Time*Equals*hh:mm:ss*13:01:00*\r\n*Save Program*Player 1*Filename*end.prg*\r\n");
    station.write("Autoexec.mac", "*Run Macro*Filename*hourly.mac*\r\n*Run Macro*Filename*kill.mac*\r\n"
                                  "*Run Macro*Filename*end.mac*\r\n");

    std::pair<QString, double> killedAt;
    QDateTime restartAt;
    {
        QProcess player;
        start(player, station, QDateTime(kSunday, QTime(11, 57, 0)));
        ASSERT_TRUE(waitFor(player, 120000, [&] { return station.exists("kill.prg"); }))
            << "the station never reached 12:20:00\n" << describe(station.plays()).toStdString();
        // A little later, between two writes of the positions.
        QThread::msleep(250);
        ::kill(static_cast<pid_t>(player.processId()), SIGKILL);
        ASSERT_TRUE(player.waitForFinished(10000));
        const auto top = station.topPosition();
        ASSERT_TRUE(top.has_value()) << station.read("player_positions.dat").toStdString();
        killedAt = *top;
        // The station's clock goes on from the moment of that write: the start of the
        // playing song, as recorded, plus how far into it the file says it was.
        const QList<Play> plays = station.plays();
        const auto started = std::find_if(plays.rbegin(), plays.rend(),
                                          [&](const Play& p) { return p.file == killedAt.first; });
        ASSERT_NE(started, plays.rend()) << killedAt.first.toStdString() << "\n" << describe(plays).toStdString();
        restartAt = started->at.addMSecs(qint64(killedAt.second * 1000));
        restartAt = restartAt.addMSecs(-(restartAt.time().msec()));
        killedAt.second -= double(started->at.addMSecs(qint64(killedAt.second * 1000)).time().msec()) / 1000.0;
    }
    const qsizetype playsBefore = station.plays().size();
    station.write("Autoexec.mac", "*Run Macro*Filename*hourly.mac*\r\n*Run Macro*Filename*end.mac*\r\n");

    QProcess player;
    start(player, station, restartAt);
    // The song that played at the kill picks up where it was.
    std::optional<double> resumedAt;
    ASSERT_TRUE(waitFor(player, 30000, [&] {
        const auto top = station.topPosition();
        if (top && top->first == killedAt.first && top->second > 0 && !resumedAt)
            resumedAt = top->second;
        return resumedAt.has_value();
    })) << "the song at the kill did not play on: " << station.read("player_positions.dat").toStdString();
    EXPECT_GE(*resumedAt, killedAt.second - 1) << killedAt.first.toStdString();
    EXPECT_LE(*resumedAt, killedAt.second + 1) << killedAt.first.toStdString();
    ASSERT_TRUE(waitFor(player, 200000, [&] { return station.exists("end.prg"); }))
        << "the station never reached 13:01:00\n" << describe(station.plays()).toStdString();
    stop(player);

    const QList<Play> plays = station.plays();
    ASSERT_GT(plays.size(), playsBefore);
    // Not recorded again when it played on.
    EXPECT_EQ(std::count_if(plays.begin() + playsBefore, plays.end(),
                            [&](const Play& p) { return p.file == killedAt.first; }),
              0)
        << describe(plays).toStdString();
    expectLogOnTime(station, plays, QDateTime(kSunday, QTime(11, 59, 0)), QDateTime(kSunday, QTime(13, 0, 0)));
    expectEveryPlayOnce(station, plays);
    EXPECT_EQ(station.deadAir(), QStringList()) << station.errorLog().toStdString();
    // The window's special aired once, whichever side of the restart it fell.
    EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const Play& p) { return p.file.contains("special1"); }), 1)
        << describe(plays).toStdString();
    const auto sweep = std::find_if(plays.begin(), plays.end(), [](const Play& p) { return p.file.contains("sweep"); });
    ASSERT_NE(sweep, plays.end()) << describe(plays).toStdString();
    EXPECT_LE(std::abs(sweep->at.msecsTo(QDateTime(kSunday, QTime(12, 59, 30)))), kOnTimeMs);
    if (HasFailure())
        ADD_FAILURE() << "the station's error log:\n" << station.errorLog().toStdString() << "\nplayed:\n"
                      << describe(plays).toStdString();
}

} // namespace
