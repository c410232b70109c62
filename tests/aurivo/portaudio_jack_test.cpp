#include "aurivo/output/audio_output.h"
#include "aurivo/output/portaudio_backend.h"
#include "aurivo/player/c_player.h"

#include "event_wait.h"
#include "fixture_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>

using namespace aurivo;

// The sound libraries keep a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjack\nleak:libportaudio\nleak:libasound\nleak:libdbus\n";
}

namespace {

// A JACK server of its own (dummy driver, no sound card) for each test, so the
// PortAudio backend runs for real: its JACK host API finds the server through
// JACK_DEFAULT_SERVER.
class PortAudioJackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString jackd = QStandardPaths::findExecutable("jackd");
        if (jackd.isEmpty())
            GTEST_SKIP() << "jackd is not installed";
        // One fixed name per test: JACK reclaims the registry slot of a server that died
        // (the disappearing-server test kills its own) only when a server of the same name
        // starts again, and it has just eight slots.
        serverName = QStringLiteral("aurivo_test_%1")
                         .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        qputenv("JACK_DEFAULT_SERVER", serverName.toUtf8());
        qputenv("JACK_NO_AUDIO_RESERVATION", "1");
        jack.setProcessChannelMode(QProcess::MergedChannels);
        startServer(jackd);
        if (jack.waitForFinished(500) && jack.readAll().contains("Too many servers") && noJackServerRuns()) {
            // Every slot is held by servers that were killed under other names; with no
            // server alive the registry holds nothing worth keeping.
            QFile::remove(QStringLiteral("/dev/shm/jack-shm-registry"));
            startServer(jackd);
        }
        ASSERT_EQ(jack.state(), QProcess::Running) << jack.readAll().toStdString();
        // The server is ready when PortAudio lists its ports as a device.
        ASSERT_TRUE(waitUntil(
            [&] {
                backend = std::make_unique<PortAudioBackend>();
                jackDevice = -1;
                const QList<AudioDeviceInfo> devices = backend->outputDevices();
                for (int i = 0; i < devices.size(); ++i)
                    if (devices[i].hostApi.contains("JACK") && devices[i].name != "Default")
                        jackDevice = i;
                if (jackDevice >= 0)
                    return true;
                backend.reset();
                QThread::msleep(100);
                return false;
            },
            10000))
            << jack.readAll().toStdString();
    }

    void startServer(const QString& jackd)
    {
        jack.start(jackd, {"-r", "-n", serverName, "-d", "dummy", "-r", "48000", "-p", "1024"});
        jack.waitForStarted(5000);
    }

    static bool noJackServerRuns() { return QProcess::execute(QStringLiteral("pgrep"), {"-x", "jackd"}) == 1; }

    void TearDown() override
    {
        backend.reset();
        stopServer();
    }

    void stopServer()
    {
        if (jack.state() != QProcess::NotRunning) {
            jack.terminate();
            if (!jack.waitForFinished(5000)) {
                jack.kill();
                jack.waitForFinished(2000);
            }
        }
    }

    QString serverName;
    QProcess jack;
    std::unique_ptr<PortAudioBackend> backend;
    int jackDevice = -1;
};

} // namespace

TEST_F(PortAudioJackTest, StreamRunsAtTheServersRate)
{
    std::atomic<int> calls{0};
    QString error;
    auto stream = backend->openOutput(jackDevice, {44100, 2, 1024}, [&](float* out, int frames) {
        std::fill(out, out + frames * 2, 0.0f);
        ++calls;
    }, {}, &error);
    ASSERT_TRUE(stream) << error.toStdString();
    // JACK runs every client at the server's rate; the mixer converts to it.
    EXPECT_EQ(stream->format().sampleRate, 48000);
    ASSERT_TRUE(stream->start(&error)) << error.toStdString();
    EXPECT_TRUE(waitUntil([&] { return calls.load() >= 10; }, 5000));
    stream->stop();
}

TEST_F(PortAudioJackTest, PlayerPlaysAFileToTheEnd)
{
    auto output = std::make_unique<AudioOutput>(std::move(backend));
    cPlayer player(*output);
    player.Init();
    int done = 0;
    QStringList errors;
    QObject::connect(&player, &cPlayer::DonePlayEvent, [&] { ++done; });
    QObject::connect(&player, &cPlayer::Err, [&](const QString&, std::int32_t, const QString& d) { errors << d; });
    // 22.05 kHz mono 8-bit: the mixer converts it to the server's 48 kHz stereo.
    ASSERT_EQ(player.PlayStart(fixturePath("play8.wav"), jackDevice), 0);
    ASSERT_TRUE(waitUntil([&] { return done == 1; }, 10000));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(PortAudioJackTest, ServerGoingAwayEndsThePlaybackWithAnError)
{
    auto output = std::make_unique<AudioOutput>(std::move(backend));
    cPlayer player(*output);
    player.Init();
    int done = 0;
    QStringList errors;
    QObject::connect(&player, &cPlayer::DonePlayEvent, [&] { ++done; });
    QObject::connect(&player, &cPlayer::Err, [&](const QString&, std::int32_t, const QString& d) { errors << d; });
    ASSERT_EQ(player.PlayStart(fixturePath("pcm16.wav"), jackDevice), 0);
    waitUntil([] { return false; }, 300);
    jack.kill();
    jack.waitForFinished(2000);
    ASSERT_TRUE(waitUntil([&] { return done == 1; }, 8000));
    EXPECT_FALSE(errors.isEmpty());
}
