/*
 * Runs the built ZarvoPlayer as a child process on throw-away station folders and checks its
 * first-start settings file, its exit after SIGTERM, its standard error and its error log. Players
 * that should keep running are polled with waitForFile for a file they write, then sent SIGTERM.
 * Players whose arguments are refused are only waited for. Standard error is forwarded to the test
 * output, except where a test reads it.
 */
#include "scoped_time_zone.h"
#include "temp_station.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The path comes from ZARVO_PLAYER_PROGRAM, which the build must define for this file.
const QString kProgram = QStringLiteral(ZARVO_PLAYER_PROGRAM);

// Polls every 50 ms and returns false early once the process has stopped, so a crashed player
// fails fast instead of using the whole timeout; the check after the loop catches a file made
// during the last sleep.
bool waitForFile(const QString& path, QProcess& process, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (QFile::exists(path))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    return QFile::exists(path);
}

TEST(ZarvoPlayerProcess, StartsOnAnEmptyStationAndEndsCleanlyOnSigterm)
{
    TempStation station;
    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(kProgram, {"-platform", "offscreen", "--station", station.path(), "--audio", "null"});
    ASSERT_TRUE(player.waitForStarted(10000));
    ASSERT_TRUE(waitForFile(station.file("player.ini"), player, 60000)) << "player.ini never appeared";
    const QByteArray settings = station.read("player.ini");
    // On an empty station the first line sends the song search to the station's own music folder,
    // given as an absolute path with a trailing slash and CR LF.
    EXPECT_TRUE(settings.startsWith("SONG_SEARCH_DIRECTORY=" + QDir(station.path()).absolutePath().toUtf8() +
                                    "/music/\r\n"));
    const QList<QByteArray> lines = settings.split('\n');
    ASSERT_EQ(lines.size(), 32);  // 31 lines, each ended by CR LF
    // Splitting on LF leaves each line its CR, so the expected texts end in \r.
    EXPECT_EQ(lines[14], "KEYBOARD_COMMAND=<\xBE>*Track>*\r");
    EXPECT_EQ(lines[30], "reload_catalog_interval = 0\r");

    // Let start-up finish and the window's event loop run before asking it to stop.
    QThread::msleep(500);
    ASSERT_EQ(player.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(10000)) << "ZarvoPlayer did not end after SIGTERM";
    // NormalExit with code 0 means the player handled SIGTERM and quit by itself; dying from the
    // signal would report CrashExit.
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
}

TEST(ZarvoPlayerProcess, WithoutAnySoundDeviceItPlaysSilentlyAndSaysSoOnce)
{
    TempStation station;
    // A sound system whose only device leads nowhere: probing it makes ALSA complain
    // ("Unknown PCM ...") and leaves no output device, with or without a card in the
    // machine. No JACK server is started or reached.
    station.write("asound.conf", "pcm.!default { type plug slave.pcm \"nosuchdevice\" }\n");
    // With AURIVO_BACKEND removed the player picks its own backend, while ALSA, JACK and
    // PulseAudio are pointed at the dead configuration, an absent server and a missing socket.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("AURIVO_BACKEND");
    env.insert("ALSA_CONFIG_PATH", station.file("asound.conf"));
    env.insert("JACK_NO_START_SERVER", "1");
    env.insert("JACK_DEFAULT_SERVER", "zarvo-test-no-such-server");
    env.insert("PULSE_SERVER", "unix:" + station.file("no-such-socket"));
    QProcess player;
    player.setProcessEnvironment(env);
    // No --audio argument, and the default separate channels, so standard error can be read once
    // the player ends.
    player.start(kProgram, {"-platform", "offscreen", "--station", station.path()});
    ASSERT_TRUE(player.waitForStarted(10000));
    ASSERT_TRUE(waitForFile(station.file("player.ini"), player, 60000)) << "player.ini never appeared";
    QThread::msleep(500);
    // The streamed message is evaluated only when the assertion fails, so on success standard
    // error stays unread for the checks below.
    ASSERT_EQ(player.state(), QProcess::Running) << player.readAllStandardError().constData();
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitCode(), 0);

    const QString message = QStringLiteral("no sound device: playing silently; choose one with --audio");
    const QString err = QString::fromLocal8Bit(player.readAllStandardError());
    // The notice must come exactly once, with none of the sound libraries' own complaints.
    EXPECT_EQ(err.count(message), 1) << err.toStdString();
    EXPECT_FALSE(err.contains("ALSA lib")) << err.toStdString();
    EXPECT_FALSE(err.contains("jack server")) << err.toStdString();
    EXPECT_FALSE(err.contains("Cannot connect to server")) << err.toStdString();
    const QString log = QString::fromLatin1(station.read("Errors Encountered.txt"));
    // The error log holds the same notice once, as an InitDevices entry, and no separate
    // no-output-device line.
    EXPECT_EQ(log.count(" --> Sub InitDevices() " + message + "  0\r\n"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("No output device")) << log.toStdString();
}

TEST(ZarvoPlayerProcess, MissingStationFolderEndsWithStatusTwo)
{
    TempStation parent;
    const QString missing = parent.file("no-such-station");
    QProcess player;
    player.start(kProgram, {"-platform", "offscreen", "--station", missing});
    ASSERT_TRUE(player.waitForFinished(30000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 2);
    const QString message = QString::fromLocal8Bit(player.readAllStandardError());
    EXPECT_TRUE(message.contains("no-such-station")) << message.toStdString();
    EXPECT_TRUE(message.contains("does not exist")) << message.toStdString();
    // The player must not create the folder it was pointed at.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(ZarvoPlayerProcess, AClockOfItsOwnIsRefusedWithTheSoundCards)
{
    TempStation station;
    // Runs once naming portaudio and once naming no backend, with AURIVO_BACKEND removed so the
    // program's default applies; a clock rate of 60 must be refused both times.
    for (const QStringList& audio : {QStringList{"--audio", "portaudio"}, QStringList{}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("AURIVO_BACKEND");
        QProcess player;
        player.setProcessEnvironment(env);
        player.start(kProgram, QStringList{"-platform", "offscreen", "--station", station.path(), "--clock-rate", "60"}
                                   + audio);
        ASSERT_TRUE(player.waitForFinished(30000));
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.exitCode(), 2);
        const QString message = QString::fromLocal8Bit(player.readAllStandardError());
        EXPECT_TRUE(message.contains("need the null or file:DIR audio backend")) << message.toStdString();
        // A refusal comes before start-up writes anything, so player.ini must not exist.
        EXPECT_FALSE(station.exists("player.ini")) << "the station never started";
    }
}

TEST(ZarvoPlayerProcess, AStationSixtyTimesFasterLivesThroughTheSpringChangeInSeconds)
{
    // Ninety station seconds from 00:59:00 on the day the clocks go forward at 01:00:
    // the macro goes on at 02:00:30, after a second and a half of real time.
    TempStation station;
    // The failed load of missing.prg leaves a time-stamped line in the error log, and after.prg
    // appearing shows the wait has ended.
    station.write("Autoexec.mac", "*Wait Number of seconds*90*\r\n"
                                  "*Load Program*Player 1*Filename*missing.prg*\r\n"
                                  "*Save Program*Player 1*Filename*after.prg*\r\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TZ gives the player London's local time, so 00:59:00 lies one minute before the spring
    // change.
    env.insert("TZ", "Europe/London");
    QProcess player;
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(kProgram, {"-platform", "offscreen", "--station", station.path(), "--audio", "null", "--clock-rate",
                            "60", "--clock-start", "2026-03-29 00:59:00"});
    ASSERT_TRUE(player.waitForStarted(10000));
    // A hang guard, far beyond what the run takes.
    ASSERT_TRUE(waitForFile(station.file("after.prg"), player, 120000)) << "the macro never went past its wait";
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitCode(), 0);

    // The load that failed after the wait is in the error log at station time.
    const QString log = QString::fromLatin1(station.read("Errors Encountered.txt"));
    const QString missing = "Function load_program Error Program Does Not Exist " +
                            QDir(station.path()).absoluteFilePath("missing.prg");
    const qsizetype at = log.indexOf(missing);
    ASSERT_GE(at, 20) << log.toStdString();
    // The stamp is the 19 characters of dd/MM/yyyy HH:mm:ss, ending five characters before the
    // message.
    const QString stamp = log.mid(at - 24, 19);
    // The zone is set before parsing, so the stamp is read as London local time.
    const ScopedTimeZone london("Europe/London");
    const QDateTime loggedAt = QDateTime::fromString(stamp, "dd/MM/yyyy HH:mm:ss");
    ASSERT_TRUE(loggedAt.isValid()) << stamp.toStdString();
    // However long the start took, the wait ended at or after 02:00:30 (01:xx never came).
    EXPECT_GE(loggedAt, QDateTime(QDate(2026, 3, 29), QTime(2, 0, 30))) << stamp.toStdString();
}

} // namespace
