// A week of unattended broadcasting in minutes: ZarvoPlayer runs a generated station on
// its auto pilot (default music, hourly idents from the schedule log, the sweeper in a
// cart fired by an hourly macro) on the null backend with its station clock run faster.
// At every station midnight it prints the program's resident memory and CPU seconds
// (from /proc), the size of the played log and the seconds of dead air the guard
// recorded that day; at the end the memory growth per day after the first day against
// the goal of under 1 % a day and no dead air.
//
//   broadcast_week_bench [days] [rate] [program]
//     days     station days to run (default 7)
//     rate     how many times faster than real time the clock runs, 1 to 240 (default 240)
//     program  the ZarvoPlayer to run (default: the one built beside this bench)
//
// A figure, not a test: it never fails. Build and run it in the release build, where
// the program runs as a station would.

#include "tests/player/players/tone_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

const int kSampleRate = 4000;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray record(const QByteArray& category, const QByteArray& file, int seconds, int fadeOut,
                  const QByteArray& number, int perDay)
{
    return "CATAGORY=" + category + "\r\nFNAME=" + file + "\r\nDURATION=" +
           QTime(0, 0).addSecs(seconds).toString("hh:mm:ss").toLatin1() + "\r\nFADE IN=0\r\nFADE OUT=" +
           QByteArray::number(fadeOut) + "\r\nCATALOG NO=" + number +
           "\r\nVERSION=V2.2\r\nVOLUME=100\r\nTALK IN=0\r\nTALK OUT=0\r\nCOLOUR TEXT= 0\r\nCOLOUR= 16777215\r\n"
           "ADDITIONAL INFO=\r\nSONG NAME=\r\nARTIST=\r\nCOMPOSER=\r\nNO. TIMES PER DAY=" +
           QByteArray::number(perDay) + "\r\nSONG PACE=5\r\nCD NUMBER=\r\nALBUM=\r\nSPONS AD=0\r\n\r\n";
}

// Sixty songs of twenty lengths from 2:20 to 3:36, each allowed every two hours, an
// ident on the hour in every day's schedule log, and the sweeper at half a minute to
// the hour. A macro saves a program list at every midnight: the bench's day mark.
void makeStation(const QString& root, const QDate& first, int days)
{
    QByteArray catalogue = "VERSION 1.0\r\n";
    std::map<int, QString> byLength;
    for (int i = 0; i < 60; ++i) {
        const int seconds = 140 + 4 * (i % 20);
        const QByteArray name = "song" + QByteArray::number(100 + i) + ".wav";
        catalogue += record("Music\\", name, seconds, 2, "----", 12);
        const QString path = root + "music/Music/" + QString::fromLatin1(name);
        if (byLength.count(seconds)) {
            QDir().mkpath(QFileInfo(path).path());
            QFile::link(byLength[seconds], path);
        } else {
            writeFile(path, toneWav(300 + 20 * (i % 20), seconds, 0.5, kSampleRate));
            byLength[seconds] = path;
        }
    }
    catalogue += record("Idents\\", "top.wav", 10, 0, "1001", 0);
    catalogue += record("Jingles\\", "sweep.wav", 4, 0, "----", 0);
    writeFile(root + "music/Idents/top.wav", toneWav(880, 10, 0.5, kSampleRate));
    writeFile(root + "music/Jingles/sweep.wav", toneWav(990, 4, 0.5, kSampleRate));
    writeFile(root + "music/catalog.zarvo", catalogue);
    QDir().mkpath(root + "played");
    writeFile(root + "player.ini", ("SONG_SEARCH_DIRECTORY=" + root + "music/\r\nPLAYED_FILE_DIRECTORY=" + root +
                                    "played/\r\nLOG_FOR_NO_OF_DAYS=1\r\nDEAD_AIR_SECONDS=2\r\nAUTO_PILOT=1\r\n")
                                       .toUtf8());
    writeFile(root + "player1.prg", "AUTO RECOVER=1\r\n");
    writeFile(root + "player2.prg", "AUTO RECOVER=1\r\n");
    writeFile(root + "carts.prg", "AUTO RECOVER=1\r\nJingles\\sweep.wav\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    writeFile(root + "A_P_Music_def.lst", "Music\r\n");
    for (int day = 0; day <= days; ++day) {
        QByteArray log;
        for (int hour = 0; hour < 24; ++hour)
            log += QTime(hour, 0).toString("hh:mm:ss").toLatin1() + " 01001 " +
                   QByteArray("top").leftJustified(29, ' ') + "  0010\r\n";
        writeFile(root + "l" + first.addDays(day).toString("ddMMyy") + ".sch", log);
    }
    writeFile(root + "hourly.mac", "*Wait for Time*Equals*mm:ss*00:59:30*\r\n*Carts*Play*Cart 1*\r\n"
                                   "*Run Macro*Filename*hourly.mac*\r\n");
    writeFile(root + "midnight.mac", "*Wait for Time*Equals*hh:mm:ss*00:00:00*\r\n"
                                     "*Save Program*Player 2*Filename*midnight.prg*\r\n"
                                     "*Run Macro*Filename*midnight.mac*\r\n");
    writeFile(root + "Autoexec.mac", "*Run Macro*Filename*hourly.mac*\r\n*Run Macro*Filename*midnight.mac*\r\n");
}

struct Sample
{
    double rssMiB = 0;
    double cpuSeconds = 0;
};

Sample sample(qint64 pid)
{
    Sample s;
    for (const QByteArray& line : readFile(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (line.startsWith("VmRSS:"))
            s.rssMiB = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    // Fields 14 and 15 (utime, stime) after the command name, which may hold blanks.
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 13)
        s.cpuSeconds = (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
    return s;
}

// Seconds of dead air the guard recorded for episodes that began on `date`.
double deadAirSeconds(const QString& root, const QDate& date)
{
    double seconds = 0;
    const QByteArray day = date.toString("dd/MM/yyyy").toLatin1();
    for (const QByteArray& line : readFile(root + "Dead_Air_Log.csv").split('\n'))
        if (line.startsWith(day))
            seconds += line.split(',').value(1).toDouble();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int rate = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 240) : 240;
    const QString program = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ZARVO_PLAYER_PROGRAM);

    QTemporaryDir station(QDir::tempPath() + QStringLiteral("/broadcast-week-XXXXXX"));
    const QString root = station.path() + QStringLiteral("/");
    const QDate first(2026, 12, 14);
    makeStation(root, first, days);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    QProcess player;
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(root);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started a minute before the first midnight, so every day measured is a whole one.
    player.start(program, {"-platform", "offscreen", "--station", root, "--audio", "null", "--clock-rate",
                           QString::number(rate), "--clock-start",
                           first.addDays(-1).toString("yyyy-MM-dd") + QStringLiteral(" 23:59:00")});
    if (!player.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return 1;
    }
    const qint64 pid = player.processId();
    std::printf("a simulated week: %d station days at %d times real time, null backend, %s\n", days, rate,
                qPrintable(program));
    std::printf("%-10s %10s %10s %12s %10s %9s\n", "day", "RSS MiB", "CPU s", "played log B", "dead air s",
                "real s");

    QElapsedTimer real;
    real.start();
    std::vector<Sample> samples;
    QDateTime lastMark;
    const QString mark = root + QStringLiteral("midnight.prg");
    // The whole run and a margin: a day is 86400 / rate real seconds.
    const qint64 limitMs = qint64((days + 1) * 86400.0 / rate * 1000.0 * 1.5) + 60000;
    while (int(samples.size()) <= days && real.elapsed() < limitMs && player.state() == QProcess::Running) {
        QThread::msleep(200);
        const QFileInfo info(mark);
        if (!info.exists() || info.lastModified() == lastMark)
            continue;
        lastMark = info.lastModified();
        const Sample now = sample(pid);
        samples.push_back(now);
        // The first mark is the first midnight: the start-up and the minute before it.
        if (samples.size() == 1) {
            std::printf("%-10s %10.1f %10.1f %12s %10s %9.1f\n", "start", now.rssMiB, now.cpuSeconds, "-", "-",
                        double(real.elapsed()) / 1000.0);
            continue;
        }
        const QDate day = first.addDays(qint64(samples.size()) - 2);
        std::printf("%-10s %10.1f %10.1f %12lld %10.0f %9.1f\n", qPrintable(day.toString("ddd dd/MM")), now.rssMiB,
                    now.cpuSeconds - samples[samples.size() - 2].cpuSeconds,
                    static_cast<long long>(QFileInfo(root + "Current_Played_Log.log").size()),
                    deadAirSeconds(root, day), double(real.elapsed()) / 1000.0);
        std::fflush(stdout);
    }
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    player.waitForFinished(10000);

    double deadAir = 0;
    for (int d = 0; d < days; ++d)
        deadAir += deadAirSeconds(root, first.addDays(d));
    if (samples.size() >= 3) {
        // Day 1 ends at samples[2]; the growth is measured from there to the last day.
        const double base = samples[2].rssMiB;
        const int later = int(samples.size()) - 3;
        const double perDay = later > 0 && base > 0 ? 100.0 * (samples.back().rssMiB - base) / base / later : 0;
        std::printf("memory growth after the first day: %.2f %% a day over %d days (goal under 1 %%)\n", perDay,
                    later);
    } else {
        std::printf("fewer than two whole days ran: no growth figure\n");
    }
    std::printf("dead air: %.0f s in all (goal 0)\n", deadAir);
    return 0;
}
