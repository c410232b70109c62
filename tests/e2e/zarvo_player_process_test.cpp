#include "temp_station.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kProgram = QStringLiteral(ZARVO_PLAYER_PROGRAM);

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
    EXPECT_TRUE(settings.startsWith("SONG_SEARCH_DIRECTORY=" + QDir(station.path()).absolutePath().toUtf8() +
                                    "/music/\r\n"));
    const QList<QByteArray> lines = settings.split('\n');
    ASSERT_EQ(lines.size(), 32);  // 31 lines, each ended by CR LF
    EXPECT_EQ(lines[14], "KEYBOARD_COMMAND=<\xBE>*Track>*\r");
    EXPECT_EQ(lines[30], "reload_catalog_interval = 0\r");

    // Let start-up finish and the window's event loop run before asking it to stop.
    QThread::msleep(500);
    ASSERT_EQ(player.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(10000)) << "ZarvoPlayer did not end after SIGTERM";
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("AURIVO_BACKEND");
    env.insert("ALSA_CONFIG_PATH", station.file("asound.conf"));
    env.insert("JACK_NO_START_SERVER", "1");
    env.insert("JACK_DEFAULT_SERVER", "zarvo-test-no-such-server");
    env.insert("PULSE_SERVER", "unix:" + station.file("no-such-socket"));
    QProcess player;
    player.setProcessEnvironment(env);
    player.start(kProgram, {"-platform", "offscreen", "--station", station.path()});
    ASSERT_TRUE(player.waitForStarted(10000));
    ASSERT_TRUE(waitForFile(station.file("player.ini"), player, 60000)) << "player.ini never appeared";
    QThread::msleep(500);
    ASSERT_EQ(player.state(), QProcess::Running) << player.readAllStandardError().constData();
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(10000));
    EXPECT_EQ(player.exitCode(), 0);

    const QString message = QStringLiteral("no sound device: playing silently; choose one with --audio");
    const QString err = QString::fromLocal8Bit(player.readAllStandardError());
    EXPECT_EQ(err.count(message), 1) << err.toStdString();
    EXPECT_FALSE(err.contains("ALSA lib")) << err.toStdString();
    EXPECT_FALSE(err.contains("jack server")) << err.toStdString();
    EXPECT_FALSE(err.contains("Cannot connect to server")) << err.toStdString();
    const QString log = QString::fromLatin1(station.read("Errors Encountered.txt"));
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
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
