/*
 * Tests how the audio backend is picked and how the null and file backends behave. The name comes
 * from the --audio argument in either spelling, then from AURIVO_BACKEND, then falls back to
 * portaudio; a factory builds backends from names and reports bad ones. silentWithoutDevices
 * replaces a backend that offers no output, or none at all, with the null one and raises a flag.
 * Further tests check the null backend's real-time pacing, input read from a WAV file, and that a
 * card failing mid-play stops only the player on it.
 */
#include "aurivo/output/audio_output.h"
#include "aurivo/output/backend_factory.h"
#include "aurivo/output/file_backend.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/output/paced_stream.h"
#include "aurivo/player/c_player.h"

#include "event_wait.h"
#include "fixture_files.h"
#include "wav_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace aurivo;

TEST(BackendFactoryTest, ChoosesFromArgumentsThenEnvironment)
{
    // The variable is only the fallback: both argument spellings override it, and a plain file
    // argument leaves it in force.
    qputenv("AURIVO_BACKEND", "null");
    EXPECT_EQ(audioBackendName({"prog", "--audio", "file:/tmp/x"}), "file:/tmp/x");
    EXPECT_EQ(audioBackendName({"prog", "--audio=portaudio", "list.prg"}), "portaudio");
    EXPECT_EQ(audioBackendName({"prog", "list.prg"}), "null");
    qunsetenv("AURIVO_BACKEND");
    EXPECT_EQ(audioBackendName({"prog"}), "portaudio");
    // Set again so the tests that follow still run on the null backend.
    qputenv("AURIVO_BACKEND", "null");  // as the test environment has it

    QTemporaryDir dir;
    QString error;
    auto null = createAudioBackend("null", &error);
    ASSERT_TRUE(null);
    EXPECT_EQ(null->name(), "null");
    // A file backend takes its folder from the text after "file:"; with nothing after it the
    // factory fails and fills in the error.
    auto file = createAudioBackend("file:" + dir.filePath("out"), &error);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name(), "file");
    EXPECT_FALSE(createAudioBackend("file:", &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(createAudioBackend("bogus", &error));
    EXPECT_TRUE(error.contains("bogus"));
}

TEST(BackendFactoryTest, DeviceListsStartWithDefault)
{
    QTemporaryDir dir;
    NullBackend null;
    FileBackend file(dir.path());
    // Both backends are checked against the same rules through the base interface.
    for (AudioBackend* b : {static_cast<AudioBackend*>(&null), static_cast<AudioBackend*>(&file)}) {
        ASSERT_GE(b->outputDevices().size(), 2);
        EXPECT_EQ(b->outputDevices().at(0).name, "Default");
        EXPECT_EQ(b->inputDevices().at(0).name, "Default");
        // Entry 0 is an alias: it has the same physical id as entry 1, the first real card.
        EXPECT_EQ(b->outputDevices().at(0).physicalId, b->outputDevices().at(1).physicalId);
    }
    EXPECT_EQ(file.outputFile(0), file.outputFile(1)) << "Default is the first card";
    EXPECT_NE(file.outputFile(1), file.outputFile(2));
}

namespace {

// A sound-card library on a machine without a card: it starts but lists nothing.
class NoDevicesBackend final : public AudioBackend
{
public:
    // The name matches the real library, so a chosen name of null can only come from the swap.
    QString name() const override { return QStringLiteral("portaudio"); }
    QList<AudioDeviceInfo> outputDevices() const override { return {}; }
    QList<AudioDeviceInfo> inputDevices() const override { return {}; }
    std::unique_ptr<AudioStream> openOutput(int, const StreamFormat&, OutputCallback, StreamErrorCallback,
                                            QString*) override
    {
        return nullptr;
    }
    std::unique_ptr<AudioStream> openInput(int, const StreamFormat&, InputCallback, StreamErrorCallback,
                                           QString*) override
    {
        return nullptr;
    }
};

} // namespace

TEST(BackendFactoryTest, PlaysSilentlyOnlyWhenTheSoundCardsOfferNoOutput)
{
    QTemporaryDir dir;
    bool silent = true;
    auto withCards = std::make_unique<FileBackend>(dir.path());
    AudioBackend* const cards = withCards.get();
    // A backend that has output comes back as the very same object, and silent is cleared.
    EXPECT_EQ(silentWithoutDevices(std::move(withCards), &silent).get(), cards);
    EXPECT_FALSE(silent);

    std::vector<std::unique_ptr<AudioBackend>> withoutOutput;
    withoutOutput.push_back(std::make_unique<NoDevicesBackend>());
    withoutOutput.push_back(nullptr);  // the library did not start
    for (auto& none : withoutOutput) {
        // Reset on each round so a true result can only come from this call.
        silent = false;
        const auto chosen = silentWithoutDevices(std::move(none), &silent);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->name(), "null");
        EXPECT_TRUE(silent);
    }

    // A backend named on purpose is never swapped: a wrong name stays an error.
    QString error;
    silent = true;
    // The flag is cleared on success even though it was true on entry.
    EXPECT_EQ(createPlayingBackend("null", &error, &silent)->name(), "null");
    EXPECT_FALSE(silent);
    EXPECT_FALSE(createPlayingBackend("bogus", &error, &silent));
    EXPECT_TRUE(error.contains("bogus"));
    EXPECT_FALSE(silent);
}

TEST(NullBackendTest, KeepsRealTimePace)
{
    NullBackend backend;
    std::atomic<int> calls{0};
    QString error;
    // The format is rate, channels and frames per buffer. The callback only counts calls, so any
    // pacing has to come from the backend.
    auto stream = backend.openOutput(1, {48000, 2, 480}, [&](float*, int) { ++calls; }, {}, &error);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->start(&error));
    QThread::msleep(300);
    stream->stop();
    // 10 ms buffers for 0.3 s: about 30, far from a free-running loop's thousands.
    EXPECT_GE(calls.load(), 10);
    EXPECT_LE(calls.load(), 60);
}

TEST(FileBackendTest, InputDeviceReadsItsWavFileThenSilence)
{
    QTemporaryDir dir;
    QByteArray pcm;
    // A ramp of 1000 mono samples starting at -15000 and rising by 30, so every expected value is
    // known exactly.
    for (int i = 0; i < 1000; ++i)
        pcm += WavBuilder::le16(std::uint16_t(std::int16_t(i * 30 - 15000)));
    // Input device 1 is expected to read this file from the backend's folder.
    ASSERT_TRUE(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, 1, 8000, 16)).chunk("data", pcm).save(dir.filePath("Input 1.wav")));
    FileBackend backend(dir.path());
    std::mutex m;
    std::vector<float> heard;
    QString error;
    auto stream = backend.openInput(1, {8000, 1, 256},
                                    [&](const float* in, int frames) {
                                        // The callback runs on the stream's thread while the test
                                        // polls heard, so both sides take the mutex.
                                        std::lock_guard lock(m);
                                        heard.insert(heard.end(), in, in + frames);
                                    },
                                    {}, &error);
    ASSERT_TRUE(stream) << error.toStdString();
    ASSERT_TRUE(stream->start(&error));
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(m);
        // 1500 samples cover the 1000 from the file plus 500 that come after it.
        return heard.size() >= 1500;
    }));
    stream->stop();
    for (int i = 0; i < 1000; ++i)
        ASSERT_FLOAT_EQ(heard[std::size_t(i)], float(i * 30 - 15000) / 32768.0f) << i;
    // Index 1200 lies past the end of the file, where the input gives silence.
    EXPECT_EQ(heard[1200], 0.0f);
}

namespace {

// The file backend with one card that breaks after a few buffers.
class BreakingBackend final : public AudioBackend
{
public:
    // Every card except brokenDevice is an ordinary file card.
    BreakingBackend(const QString& dir, int brokenDevice) : files_(dir), broken_(brokenDevice) {}
    QString name() const override { return "breaking"; }
    QList<AudioDeviceInfo> outputDevices() const override { return files_.outputDevices(); }
    QList<AudioDeviceInfo> inputDevices() const override { return files_.inputDevices(); }
    std::unique_ptr<AudioStream> openOutput(int deviceIndex, const StreamFormat& format, OutputCallback callback,
                                            StreamErrorCallback onError, QString* error) override
    {
        if (deviceIndex != broken_)
            return files_.openOutput(deviceIndex, format, std::move(callback), std::move(onError), error);
        // The counter is shared, so copies of the sink lambda all count the same buffers.
        auto blocks = std::make_shared<int>(0);
        auto sink = [blocks](const float*, int, QString* err) {
            // Calls one to four succeed; the fifth sets the error and returns false, and the test
            // expects that text to end the broken player.
            if (++*blocks < 5)
                return true;
            *err = "The card was unplugged";
            return false;
        };
        return PacedStream::output(format, std::move(callback), sink, std::move(onError));
    }
    std::unique_ptr<AudioStream> openInput(int, const StreamFormat&, InputCallback, StreamErrorCallback,
                                           QString*) override
    {
        return nullptr;
    }

private:
    FileBackend files_;
    int broken_;
};

} // namespace

TEST(DeviceFailureTest, SourcesOnTheFailedCardStopWithAnErrorAndTheRestPlayOn)
{
    QTemporaryDir dir;
    // Card 2 breaks. Both players share this one output and differ only in the device they use.
    AudioOutput output(std::make_unique<BreakingBackend>(dir.path(), 2));
    cPlayer healthy(output);
    cPlayer broken(output);
    healthy.Init();
    broken.Init();
    int healthyDone = 0, brokenDone = 0;
    QStringList brokenErrors, healthyErrors;
    QObject::connect(&healthy, &cPlayer::DonePlayEvent, [&] { ++healthyDone; });
    QObject::connect(&broken, &cPlayer::DonePlayEvent, [&] { ++brokenDone; });
    QObject::connect(&healthy, &cPlayer::Err, [&](const QString&, std::int32_t, const QString& d) { healthyErrors << d; });
    QObject::connect(&broken, &cPlayer::Err, [&](const QString&, std::int32_t, const QString& d) { brokenErrors << d; });

    ASSERT_EQ(healthy.PlayStart(fixturePath("play16.wav"), 1), 0);
    ASSERT_EQ(broken.PlayStart(fixturePath("play_ima.wav"), 2), 0);
    ASSERT_TRUE(waitUntil([&] { return brokenDone == 1; }, 5000));
    // The sink's text reaches the player's Err signal unchanged, and only once.
    EXPECT_EQ(brokenErrors, QStringList{"The card was unplugged"});
    EXPECT_FALSE(broken.IsPlaying());
    // This is checked before the healthy file ends, so the failure on card 2 has not stopped card
    // 1.
    EXPECT_TRUE(healthy.IsPlaying()) << "the other card plays on";
    ASSERT_TRUE(waitUntil([&] { return healthyDone == 1; }, 5000));
    EXPECT_TRUE(healthyErrors.isEmpty());
    // Still one, so the failure raised no second done event.
    EXPECT_EQ(brokenDone, 1);
}
