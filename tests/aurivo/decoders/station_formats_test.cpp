// The formats a Linux station's library holds (FLAC, Opus, Speex, FLAC and Vorbis in
// Ogg under their other names, Sun audio), files of more than two channels, and a
// chained Ogg Vorbis file whose parts differ in rate and channels.
#include "aurivo/decoders/dec_ogg.h"
#include "aurivo/decoders/dec_snd.h"
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/player/pcm_file_reader.h"

#include "../fixture_files.h"
#include "../wav_builder.h"
#include "decoder_reading.h"
#include "player_control_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

using namespace aurivo;

namespace {

// Everything a reader gives, as interleaved float samples.
std::vector<float> decodeAll(PcmFileReader& reader)
{
    std::vector<float> all;
    std::vector<float> block(4096 * std::size_t(reader.channels()));
    for (int guard = 0; guard < 100000; ++guard) {
        const int frames = reader.read(block.data(), 4096);
        all.insert(all.end(), block.begin(), block.begin() + std::ptrdiff_t(frames) * reader.channels());
        if (frames < 4096)
            break;
    }
    return all;
}

double rms(const std::vector<float>& samples, int channels, int channel)
{
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = std::size_t(channel); i < samples.size(); i += std::size_t(channels), ++n)
        sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

// How often the signal crosses zero upwards, per second: the frequency of a tone.
double toneFrequency(const std::vector<float>& samples, int channels, int rate)
{
    int crossings = 0;
    for (std::size_t i = std::size_t(channels); i < samples.size(); i += std::size_t(channels))
        crossings += samples[i - std::size_t(channels)] < 0 && samples[i] >= 0;
    return double(crossings) * rate * channels / double(samples.size());
}

double referenceSeconds(const QString& name)
{
    return readFixture(name + ".seconds").trimmed().toDouble();
}

using StationFormatsTest = PlayerControlTest;

} // namespace

TEST_F(StationFormatsTest, EachOpensWithItsDecoderAndLastsAsLongAsFfmpegDecodesIt)
{
    const struct
    {
        const char* file;
        const std::type_info& decoder;
        int rate;
        int channels;
    } cases[] = {
        {"flac16.flac", typeid(DecSND), 44100, 2},   {"opus.opus", typeid(DecOGG), 48000, 2},
        {"opus_in.ogg", typeid(DecOGG), 48000, 1},   {"flac_in.oga", typeid(DecOGG), 44100, 1},
        {"vorbis.oga", typeid(DecOGG), 8000, 1},     {"speex.spx", typeid(DecOGG), 16000, 1},
        {"speex_in.ogg", typeid(DecOGG), 16000, 1},  {"beep.au", typeid(DecSND), 8000, 1},
        {"six_FC.flac", typeid(DecSND), 48000, 6},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.file);
        SCOPED_TRACE(c.file);
        const double reference = referenceSeconds(name.left(name.lastIndexOf('.')));
        ASSERT_GT(reference, 0.5);
        ASSERT_EQ(player.OpenAudioFile(fixturePath(name)), 0);
        ASSERT_NE(player.currentStream(), nullptr);
        EXPECT_EQ(typeid(*player.currentStream()), c.decoder);
        EXPECT_EQ(player.Info_Samplerate(), c.rate);
        EXPECT_EQ(player.Info_Channels(), c.channels);
        EXPECT_NEAR(player.Info_Duration(), reference, 0.002);

        // What is played, through the converter, lasts as long too, in at most two channels.
        PcmFileReader reader;
        ASSERT_TRUE(reader.open(fixturePath(name)));
        EXPECT_EQ(reader.channels(), std::min(c.channels, 2));
        const std::vector<float> sound = decodeAll(reader);
        EXPECT_NEAR(double(sound.size()) / reader.channels() / reader.sampleRate(), reference, 0.002);
        EXPECT_GT(rms(sound, reader.channels(), 0), 0.01) << "a tone, not silence";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(StationFormatsTest, MoreThanTwoChannelsAreMixedDownToStereoWithTheStandardCoefficients)
{
    // A tone in one speaker of a 5.1 file: front left stays left, the centre goes to
    // both sides 3 dB under the front, the LFE channel is left out. Every decoder that
    // meets six channels mixes them down the same way.
    for (const char* extension : {"wav", "flac", "ogg", "opus"}) {
        SCOPED_TRACE(extension);
        double level[3][2] = {};
        const char* speakers[] = {"FL", "FC", "LFE"};
        for (int s = 0; s < 3; ++s) {
            PcmFileReader reader;
            ASSERT_TRUE(reader.open(fixturePath(QStringLiteral("six_%1.%2").arg(speakers[s], extension))));
            ASSERT_EQ(reader.channels(), 2);
            const std::vector<float> sound = decodeAll(reader);
            EXPECT_NEAR(double(sound.size()) / 2 / reader.sampleRate(), 1.5, 0.01);
            level[s][0] = rms(sound, 2, 0);
            level[s][1] = rms(sound, 2, 1);
        }
        const double front = level[0][0];
        ASSERT_GT(front, 0.02);
        EXPECT_LT(level[0][1], front * 0.05) << "front left is not heard on the right";
        EXPECT_NEAR(level[1][0] / front, M_SQRT1_2, 0.05) << "centre on the left";
        EXPECT_NEAR(level[1][1] / front, M_SQRT1_2, 0.05) << "centre on the right";
        EXPECT_LT(level[2][0], front * 0.05) << "LFE left out";
        EXPECT_LT(level[2][1], front * 0.05) << "LFE left out";
    }
}

TEST(StationFormats, FullScaleInEveryChannelDoesNotClipWhenMixedDown)
{
    // Six channels all at the same full-scale square wave: the standard mix-down is
    // scaled so that the sum of front, centre and surround stays within range instead
    // of wrapping round.
    QTemporaryDir dir;
    const QString path = dir.filePath("loud.wav");
    QByteArray data;
    for (int frame = 0; frame < 4800; ++frame)
        for (int channel = 0; channel < 6; ++channel)
            data += WavBuilder::le16(std::uint16_t(frame % 48 < 24 ? 32767 : -32768));
    ASSERT_TRUE(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, 6, 48000, 16)).chunk("data", data).save(path));
    PcmFileReader reader;
    ASSERT_TRUE(reader.open(path));
    const std::vector<float> sound = decodeAll(reader);
    ASSERT_EQ(sound.size(), 4800u * 2);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float expected = (i / 2) % 48 < 24 ? 1.0f : -1.0f;
        ASSERT_NEAR(sound[i], expected, 0.01) << "sample " << i;
    }
}

TEST(StationFormats, AChainedOggFileLastsAsLongAsItsPartsTogetherAndPlaysThemAll)
{
    // 20 s of 44.1 kHz stereo at 440 Hz, then 15 s of 22.05 kHz mono at 1000 Hz.
    DecOGG dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("chained.ogg")), StreamOk);
    EXPECT_EQ(dec.SampleRate(), 44100);
    EXPECT_EQ(dec.channels(), 2);
    EXPECT_NEAR(dec.Duration(), 35000, 2);

    // Read to the end through the converter, as the players and the analysis read it.
    PcmFileReader reader;
    ASSERT_TRUE(reader.open(fixturePath("chained.ogg")));
    ASSERT_EQ(reader.sampleRate(), 44100);
    const std::vector<float> sound = decodeAll(reader);
    EXPECT_NEAR(double(sound.size()) / 2 / 44100, 35.0, 0.01);
    const auto seconds = [&](double from, double to) {
        return std::vector<float>(sound.begin() + std::ptrdiff_t(from * 44100) * 2,
                                  sound.begin() + std::ptrdiff_t(std::min(to * 44100, double(sound.size() / 2))) * 2);
    };
    EXPECT_NEAR(toneFrequency(seconds(1, 19), 2, 44100), 440, 5);
    EXPECT_NEAR(toneFrequency(seconds(21, 34), 2, 44100), 1000, 5);
    EXPECT_GT(rms(seconds(21, 34), 2, 1), 0.05) << "the mono part is heard on both sides";

    // Seeking by time lands in the second part at its own time.
    std::int32_t mode = SeekSeconds;
    ASSERT_EQ(dec.SeekTo(30, mode), StreamOk);
    EXPECT_EQ(dec.position(), 30000);
    const QByteArray rest = readToEnd(dec);
    EXPECT_NEAR(double(rest.size()) / 4 / 44100, 5.0, 0.01);
    EXPECT_NEAR(dec.position(), 35000, 10);
    mode = SeekPercent;
    ASSERT_EQ(dec.SeekTo(50, mode), StreamOk);  // 17.5 s: still in the first part
    EXPECT_NEAR(double(readToEnd(dec).size()) / 4 / 44100, 17.5, 0.01);
}
