#include "temp_station.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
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
