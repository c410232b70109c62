/*
 * Plays fixture WAV files through cPlayer into the file backend and compares what the device wrote
 * with the converter's own output. SetUp builds a fresh FileBackend, AudioOutput and cPlayer,
 * counts DonePlayEvent and records each Err. finishAndRead destroys the player and then the output
 * so that device 1's file is complete, and reads it back. Other tests cover refused and failed
 * starts, stop and pause, decoder choice by extension, file information, tags, error texts, device
 * queries and DeInit.
 */
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "aurivo/output/null_backend.h"
#include "aurivo/player/c_pcm.h"
#include "aurivo/player/c_player.h"

#include "event_wait.h"
#include "fixture_files.h"
#include "wav_builder.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

using namespace aurivo;

namespace {

using Samples = std::vector<std::int16_t>;

// What the converter makes of a file at the width the player uses, as 16-bit samples.
Samples convertedSamples(const QString& file, int* channels)
{
    DecWAV dec;
    EXPECT_EQ(dec.OpenSource(file), StreamOk);
    cPCM pcm;
    EXPECT_TRUE(pcm.InitConversion(dec, nullptr, false));
    *channels = pcm.OutputChannels();
    const int width = pcm.OutputBitsPerSample() / 8;
    Samples out;
    std::vector<std::uint8_t> chunk(8000);
    for (;;) {
        std::int32_t got = 0;
        pcm.GetSamples(chunk.data(), 8000, got);
        // A trailing partial sample is dropped.
        for (int i = 0; i + width <= got; i += width)
            out.push_back(width == 1 ? std::int16_t((int(chunk[i]) - 128) * 256)
                                     : qFromLittleEndian<std::int16_t>(chunk.data() + i));
        if (got < 8000)
            return out;
    }
}

// The frames of a 16-bit WAV file the file backend wrote, down-mixed to `channels`
// by taking the first ones (a mono source sounds the same on both sides).
Samples playedSamples(const QString& wavFile, int channels, bool* sidesEqual)
{
    DecWAV dec;
    EXPECT_EQ(dec.OpenSource(wavFile), StreamOk);
    const int deviceChannels = dec.channels();
    // The buffer is sized from the duration plus a fixed margin, so that one Read takes the whole
    // file.
    QByteArray bytes(int(dec.Duration()) * 200 + 1000000, '\0');
    std::int32_t got = 0;
    dec.Read(bytes.data(), bytes.size(), got);
    Samples out;
    *sidesEqual = true;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // Only whole frames are read; each frame holds deviceChannels 16-bit samples.
    for (int frame = 0; (frame + 1) * deviceChannels * 2 <= got; ++frame) {
        const std::uint8_t* f = p + frame * deviceChannels * 2;
        for (int c = 0; c < channels; ++c)
            out.push_back(qFromLittleEndian<std::int16_t>(f + 2 * c));
        // Only for a mono source, the first two device channels of every frame must match.
        if (channels == 1 && deviceChannels > 1 && qFromLittleEndian<std::int16_t>(f) != qFromLittleEndian<std::int16_t>(f + 2))
            *sidesEqual = false;
    }
    return out;
}

// Where `reference` starts inside `played`: the device runs before and after the
// file, so silence surrounds the sound.
std::optional<std::size_t> offsetOf(const Samples& played, const Samples& reference, int channels)
{
    auto firstSound = [channels](const Samples& s) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] != 0)
                return i / std::size_t(channels) * std::size_t(channels);
        return std::nullopt;
    };
    const auto a = firstSound(played);
    const auto b = firstSound(reference);
    // With no sound in either list, or sound earlier in played than in reference, there is no
    // alignment.
    if (!a || !b || *a < *b)
        return std::nullopt;
    // Subtracting b accounts for silent frames at the head of the reference itself.
    return *a - *b;
}

class CPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A test that runs several playbacks starts each on fresh devices.
        player.reset();
        output.reset();
        donePlays = 0;
        errors.clear();
        ASSERT_TRUE(dir.isValid());
        // The cards run at the file's rate, so what they play can be compared sample
        // for sample (at another rate every source is resampled).
        auto backend = std::make_unique<FileBackend>(dir.path(), deviceRate);
        fileBackend = backend.get();
        output = std::make_unique<AudioOutput>(std::move(backend));
        player = std::make_unique<cPlayer>(*output);
        player->Init();
        QObject::connect(player.get(), &cPlayer::DonePlayEvent, [this] { ++donePlays; });
        QObject::connect(player.get(), &cPlayer::Err,
                         [this](const QString& f, std::int32_t n, const QString& d) { errors.append({f, n, d}); });
    }

    // Stops the devices so the files are complete, and reads what device 1 played.
    Samples finishAndRead(int channels, bool* sidesEqual)
    {
        const QString file = fileBackend->outputFile(1);  // the backend goes with the output
        player.reset();
        output.reset();
        return playedSamples(file, channels, sidesEqual);
    }

    struct ErrEvent
    {
        QString function;
        std::int32_t number;
        QString description;
    };

    QTemporaryDir dir;
    // Read by SetUp; a test changes it and calls SetUp again for it to take effect.
    int deviceRate = 44100;
    FileBackend* fileBackend = nullptr;
    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<cPlayer> player;
    int donePlays = 0;
    QList<ErrEvent> errors;
};

} // namespace

TEST_F(CPlayerTest, PlaysEverySampleOfTheFileAndNothingElse)
{
    // Each fixture plays on a device running at its own rate, so resampling never changes the
    // samples.
    for (const auto& [name, rate] : {std::pair{"play16.wav", 44100}, {"play_ima.wav", 44100}, {"play8.wav", 22050},
                                     {"short.wav", 44100}}) {
        SCOPED_TRACE(name);
        deviceRate = rate;
        // Called again to rebuild the devices at the new rate; the fixture's own SetUp already ran
        // with 44100.
        SetUp();
        int channels = 0;
        const Samples reference = convertedSamples(fixturePath(name), &channels);
        ASSERT_FALSE(reference.empty());
        ASSERT_EQ(player->PlayStart(fixturePath(name), 1), 0);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_FALSE(player->DonePlay());
        ASSERT_TRUE(waitUntil([&] { return donePlays > 0; }));
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_TRUE(player->DonePlay());
        // Late or repeated notifications would show up here.
        waitUntil([] { return false; }, 150);
        EXPECT_EQ(donePlays, 1);
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(player->currentFile(), fixturePath(name));
        EXPECT_EQ(player->converter(), nullptr) << "released when the device closed";

        bool sidesEqual = false;
        const Samples played = finishAndRead(channels, &sidesEqual);
        // For a mono source, both device channels carried the same samples.
        EXPECT_TRUE(sidesEqual);
        const auto offset = offsetOf(played, reference, channels);
        ASSERT_TRUE(offset.has_value());
        ASSERT_GE(played.size(), *offset + reference.size()) << "the end of the file was not played";
        // The played file must be zeros, then exactly the reference, then zeros again.
        EXPECT_TRUE(std::equal(reference.begin(), reference.end(), played.begin() + std::ptrdiff_t(*offset)));
        EXPECT_TRUE(std::all_of(played.begin(), played.begin() + std::ptrdiff_t(*offset), [](auto s) { return s == 0; }));
        EXPECT_TRUE(std::all_of(played.begin() + std::ptrdiff_t(*offset + reference.size()), played.end(),
                                [](auto s) { return s == 0; }))
            << "something after the end of the file was played";
    }
}

TEST_F(CPlayerTest, AudioDataOutFollowsTheQueuedBuffers)
{
    ASSERT_EQ(player->PlayStart(fixturePath("play16.wav"), 1), 0);
    // At the start the output data holds AudioDataStartSamples zeros; once buffers are queued, the
    // count reaches BufferSamples.
    EXPECT_EQ(player->AudioDataOutCount(), cPlayer::AudioDataStartSamples);
    EXPECT_TRUE(std::all_of(player->AudioDataOut(), player->AudioDataOut() + 1024, [](auto s) { return s == 0; }));
    ASSERT_TRUE(waitUntil([&] { return player->AudioDataOutCount() == cPlayer::BufferSamples; }));
    EXPECT_TRUE(waitUntil([&] { return donePlays == 1; }));
}

TEST_F(CPlayerTest, PlayStopWhilePlayingOrPausedEndsWithOneDonePlay)
{
    for (const bool pauseFirst : {false, true}) {
        SCOPED_TRACE(pauseFirst ? "paused" : "playing");
        SetUp();
        ASSERT_EQ(player->PlayStart(fixturePath("play_ima.wav"), 1), 0);
        // Lets playback run for a while before it is paused or stopped.
        waitUntil([] { return false; }, 200);
        if (pauseFirst) {
            ASSERT_EQ(player->PlayPause(), 0);
            EXPECT_TRUE(player->IsPausedOut());
            waitUntil([] { return false; }, 100);
        }
        EXPECT_EQ(player->PlayStop(), 0);
        // The device still has to hand its buffers back before the playback is over.
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_EQ(donePlays, 0);
        ASSERT_TRUE(waitUntil([&] { return donePlays > 0; }));
        waitUntil([] { return false; }, 150);
        EXPECT_EQ(donePlays, 1);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->IsPausedOut(), pauseFirst) << "stopping leaves the paused flag as it was";
        EXPECT_TRUE(errors.isEmpty());
        // A new playback may follow at once.
        EXPECT_EQ(player->PlayStart(fixturePath("short.wav"), 1), 0);
        ASSERT_TRUE(waitUntil([&] { return donePlays == 2; }));
        // A new start clears the paused flag.
        EXPECT_FALSE(player->IsPausedOut());
    }
}

TEST_F(CPlayerTest, PlayStartWhilePlayingIsRefusedAndLeavesThePlaybackAlone)
{
    ASSERT_EQ(player->PlayStart(fixturePath("play16.wav"), 1), 0);
    EXPECT_EQ(player->PlayStart(fixturePath("play8.wav"), 1), PlayerAlreadyPlaying);
    // The refusal holds with a third argument as well.
    EXPECT_EQ(player->PlayStart(fixturePath("play8.wav"), 1, 100000), PlayerAlreadyPlaying);
    EXPECT_EQ(player->currentFile(), fixturePath("play16.wav"));
    EXPECT_TRUE(errors.isEmpty()) << "the refusal raises no event";
    ASSERT_TRUE(waitUntil([&] { return donePlays == 1; }));
    int channels = 0;
    const Samples reference = convertedSamples(fixturePath("play16.wav"), &channels);
    bool sidesEqual = false;
    const Samples played = finishAndRead(channels, &sidesEqual);
    const auto offset = offsetOf(played, reference, channels);
    ASSERT_TRUE(offset.has_value());
    ASSERT_GE(played.size(), *offset + reference.size());
    // The first file played to its end, untouched by the refused starts.
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), played.begin() + std::ptrdiff_t(*offset)));
}

TEST_F(CPlayerTest, StartFailuresReportAndLeaveTheControlIdle)
{
    // A device that does not exist: the device's status, no event, no playback.
    EXPECT_EQ(player->PlayStart(fixturePath("short.wav"), 99), WaveOutBadDeviceId);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(errors.isEmpty());
    // A format no converter knows.
    const QString odd = dir.filePath("odd.wav");
    ASSERT_TRUE(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(0x7777, 2, 44100, 16)).chunk("data", QByteArray(100, '\0')).save(odd));
    // Unlike the bad device, a failed conversion returns a status and also raises an event.
    EXPECT_EQ(player->PlayStart(odd, 1), 5);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].function, "InitConversion");
    EXPECT_EQ(errors[0].number, 5);
    EXPECT_EQ(errors[0].description, "Can't init conversion");
    EXPECT_FALSE(player->IsPlaying());
    // The control is still usable after both failures.
    EXPECT_EQ(player->PlayStart(fixturePath("short.wav"), 1), 0);
    EXPECT_TRUE(waitUntil([&] { return donePlays == 1; }));
}

TEST_F(CPlayerTest, OpenAudioFileChoosesTheDecoderByExtension)
{
    const QString good = dir.filePath("tone.wav");
    ASSERT_TRUE(QFile::copy(fixturePath("short.wav"), good));
    ASSERT_TRUE(QFile::copy(fixturePath("short.wav"), dir.filePath("TONE.WAV")));
    ASSERT_TRUE(QFile::copy(fixturePath("short.wav"), dir.filePath("noextension")));
    ASSERT_TRUE(QFile::copy(fixturePath("short.wav"), dir.filePath("tone.xyz")));
    ASSERT_TRUE(QFile::copy(fixturePath("short.wav"), dir.filePath("tone.av")));
    QFile bad(dir.filePath("broken.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a riff file");
    bad.close();
    struct Case
    {
        QString file;
        std::int32_t status;
        QString event;
    };
    const Case cases[] = {
        {dir.filePath("missing.wav"), 1, "File doen't exist"},
        {dir.filePath("tone.xyz"), 2, "Format not supported"},
        {bad.fileName(), 3, "Could not open file"},
        {good, 0, ""},
        {dir.filePath("TONE.WAV"), 0, ""},     // case is ignored
        {dir.filePath("tone.av"), 0, ""},      // a part of "wav" matches too
        // The empty extension goes to the first decoder, the APE one, which reads no WAV.
        {dir.filePath("noextension"), 3, "Could not open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        errors.clear();
        // Failures return 1 to 3, but in each case here the event carries number 1 and an empty
        // function name.
        EXPECT_EQ(player->OpenAudioFile(c.file), c.status);
        if (c.event.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty());
            // short.wav lasts about 10 ms.
            EXPECT_NEAR(player->Info_Duration(), 0.01, 0.0005);
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors[0].function, "");
            EXPECT_EQ(errors[0].number, 1);
            EXPECT_EQ(errors[0].description, c.event);
        }
    }
}

TEST_F(CPlayerTest, InformationOfTheOpenFile)
{
    errors.clear();
    // With no open file, Info_Duration returns 0 and raises an Err, while the position calls still
    // return 0.
    EXPECT_EQ(player->Info_Duration(), 0.0);
    ASSERT_EQ(errors.size(), 1) << "no open file is an error";
    EXPECT_EQ(player->PositionGet(), 0);
    EXPECT_EQ(player->PositionSet(3), 0);

    const QString path = dir.filePath("long.wav");
    // 176400 bytes a second (44100 Hz, 2 channels, 16 bits) times 180, plus 88200 more, gives
    // 180.5 s; the bit rate is 176400 × 8 = 1411200.
    ASSERT_TRUE(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, 2, 44100, 16)).chunk("data", QByteArray(176400 * 180 + 88200, '\0')).save(path));
    ASSERT_EQ(player->OpenAudioFile(path), 0);
    EXPECT_DOUBLE_EQ(player->Info_Duration(), 180.5);
    EXPECT_EQ(player->Info_Bitrate(), 1411200);
    EXPECT_EQ(player->Info_BitsPerSample(), 16);
    EXPECT_EQ(player->Info_Channels(), 2);
    EXPECT_EQ(player->Info_Samplerate(), 44100);
    EXPECT_EQ(player->PositionSet(90), 0);
    EXPECT_EQ(player->PositionGet(), 90);
}

TEST_F(CPlayerTest, GetID3TagsOnAWavFileClearsEveryTag)
{
    // Tags are set first so that clearing them can be seen.
    player->setTag_Artist("a");
    player->setTag_Album("b");
    player->setTag_Title("c");
    player->setTag_SongYear("d");
    player->setTag_Genre("e");
    player->setTag_Comment("f");
    player->setTag_TrackNumber("g");
    EXPECT_EQ(player->Tag_Genre(), "e");
    ASSERT_EQ(player->OpenAudioFile(fixturePath("short.wav")), 0);
    EXPECT_EQ(player->GetID3Tags(fixturePath("short.wav")), 0);
    for (const QString& tag : {player->Tag_Artist(), player->Tag_Album(), player->Tag_Title(), player->Tag_SongYear(),
                               player->Tag_Genre(), player->Tag_Comment(), player->Tag_TrackNumber()})
        EXPECT_EQ(tag, "");
}

TEST(CPlayerStaticTest, SecondsAsTimeString)
{
    // Hours are neither wrapped at 24 nor padded: 36000 gives 10:00:00, and 3725 is 1 h 2 min 5 s.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {3725, "1:02:05"}, {36000, "10:00:00"}, {359999, "99:59:59"},
        {60, "0:01:00"}, {3600, "1:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(cPlayer::GetSecondsAsTimeString(seconds), text) << seconds;
}

TEST(CPlayerStaticTest, StateAfterInitErrorTextsAndDeviceQueries)
{
    AudioOutput output(std::make_unique<NullBackend>());
    cPlayer player(output);
    EXPECT_EQ(player.Init(), 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.DonePlay());
    EXPECT_FALSE(player.IsPausedOut());

    // Codes without a text, including 0 and other negative codes, give an empty string.
    const std::pair<std::int32_t, const char*> texts[] = {
        {-201, "Control already playing, use the PlayStop function to stop playing."},
        {-202, "Control already recording, use the RecordStop function to stop recording."},
        {-102, "Not audio file"},
        {-101, "Error opening file"},
        {0, ""},
        {1, ""},
        {-200, ""},
    };
    for (const auto& [code, text] : texts)
        EXPECT_EQ(player.ErrorTextOut(code), text) << code;

    const int outputs = int(output.outputDevices().size());
    const int inputs = int(output.inputDevices().size());
    // If the two lists had equal lengths, the test could not tell which list each query reads.
    ASSERT_NE(outputs, inputs) << "the test needs the two lists to differ";
    EXPECT_EQ(player.NumOfAudioDevices(AUDIOOUT), outputs);
    // 0 counts outputs as well.
    EXPECT_EQ(player.NumOfAudioDevices(0), outputs);
    EXPECT_EQ(player.NumOfAudioDevices(AUDIOIN), inputs);

    AudioDeviceDetails details;
    EXPECT_EQ(player.GetDetailsDevice(1, 0, details), 0);  // any value but AUDIOOUT means input
    EXPECT_EQ(details.DeviceName, output.inputDevices().at(1).name);
    EXPECT_EQ(player.GetDetailsDevice(0, AUDIOOUT, details), 0);
    EXPECT_EQ(details.DeviceName, "Default");
    EXPECT_EQ(details.DeviceChannels, 2);
    // DeviceDriver reads "1" for a device that was found and "0" after a failed lookup, which also
    // clears the other fields.
    EXPECT_EQ(details.DeviceDriver, "1");
    EXPECT_NE(details.DeviceFormat, 0);
    // The index outputs is one past the last output device.
    EXPECT_NE(player.GetDetailsDevice(outputs, AUDIOOUT, details), 0);
    EXPECT_EQ(details.DeviceName, "");
    EXPECT_EQ(details.DeviceDriver, "0");
    EXPECT_EQ(details.DeviceChannels, 0);
    EXPECT_EQ(details.DeviceFormat, 0);
}

TEST_F(CPlayerTest, DeInitWhilePlayingLetsGoOfTheDeviceAtOnce)
{
    ASSERT_EQ(player->PlayStart(fixturePath("play_ima.wav"), 1), 0);
    waitUntil([] { return false; }, 150);
    // DeInit drops the stream and the converter at once instead of waiting for the buffers to come
    // back.
    EXPECT_EQ(player->DeInit(), 0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->currentStream(), nullptr);
    EXPECT_EQ(player->converter(), nullptr);
    waitUntil([] { return false; }, 150);
    EXPECT_EQ(donePlays, 0) << "messages are no longer heard after DeInit";
    // Init again: the control plays as before.
    player->Init();
    ASSERT_EQ(player->PlayStart(fixturePath("short.wav"), 1), 0);
    EXPECT_TRUE(waitUntil([&] { return donePlays == 1; }));
}
