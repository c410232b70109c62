// Every decoder against its fixtures: the samples against ffmpeg's decode of the same
// file, the length against what really decodes, and a seek against reading straight
// through.
#include "aurivo/decoders/dec_ape.h"
#include "aurivo/decoders/dec_ogg.h"
#include "aurivo/decoders/dec_snd.h"
#include "aurivo/decoders/dec_wma_mp3.h"

#include "../fixture_files.h"
#include "decoder_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace aurivo;

namespace {

struct SoundCase
{
    const char* file;
    std::function<std::unique_ptr<cSoundSTRM>()> make;
    int sampleRate;
    int channels;
    const char* reference;  // ffmpeg's decode, raw 16-bit
    int sampleTolerance;    // largest difference allowed against the reference
    double durationSlackMs; // how far Duration may be from the decoded length
};

template <typename Decoder>
std::function<std::unique_ptr<cSoundSTRM>()> maker()
{
    return [] { return std::make_unique<Decoder>(); };
}

std::ostream& operator<<(std::ostream& os, const SoundCase& c)
{
    return os << c.file;
}

// Lossless formats and FFmpeg's own decodes must match exactly. libvorbisfile and
// ffmpeg's libvorbis wrapper round the decoder's float output differently, so those
// two may differ by one step. Windows Media files report the length their header
// records, as the Windows reader does; the decoded sound of these files is up to two
// WMA blocks (2048 frames each) shorter.
constexpr double Exact = 0.5;
constexpr double TwoWmaBlocks = 2 * 2048 * 1000.0 / 44100 + 0.5;

const SoundCase soundCases[] = {
    {"vorbis.ogg", maker<DecOGG>(), 44100, 2, "vorbis.s16", 1, Exact},
    {"vorbis_mono.ogg", maker<DecOGG>(), 22050, 1, "vorbis_mono.s16", 1, Exact},
    {"aiff16.aiff", maker<DecSND>(), 44100, 2, "aiff16.s16", 0, Exact},
    {"aiff8.aiff", maker<DecSND>(), 22050, 1, "aiff8.s16", 0, Exact},
    {"aifc16.aifc", maker<DecSND>(), 44100, 2, "aifc16.s16", 0, Exact},
    {"au16.au", maker<DecSND>(), 44100, 2, "au16.s16", 0, Exact},
    {"ulaw.snd", maker<DecSND>(), 8000, 1, "ulaw.s16", 0, Exact},
    {"voc16.voc", maker<DecSND>(), 44100, 2, "voc16.s16", 0, Exact},
    {"oki.vox", maker<DecSND>(), 8000, 1, "oki.s16", 0, Exact},
    {"cbr_plain.mp3", maker<DecWMAMP3>(), 44100, 2, "cbr_plain.s16", 0, Exact},
    {"cbr_tagged.mp3", maker<DecWMAMP3>(), 44100, 2, "cbr_tagged.s16", 0, Exact},
    {"vbr_xing.mp3", maker<DecWMAMP3>(), 44100, 2, "vbr_xing.s16", 0, Exact},
    {"vbr_plain.mp3", maker<DecWMAMP3>(), 44100, 2, "vbr_plain.s16", 0, Exact},
    {"mono22k.mp3", maker<DecWMAMP3>(), 22050, 1, "mono22k.s16", 0, Exact},
    {"wma_tagged.wma", maker<DecWMAMP3>(), 44100, 2, "wma_tagged.s16", 0, TwoWmaBlocks},
    {"with_audio.wmv", maker<DecWMAMP3>(), 44100, 2, "with_audio.s16", 0, TwoWmaBlocks},
    {"ape_plain.ape", maker<DecAPE>(), 44100, 2, "ape_plain.s16", 0, Exact},
    {"ape_tagged.ape", maker<DecAPE>(), 44100, 2, "ape_tagged.s16", 0, Exact},
    {"ape_mono.ape", maker<DecAPE>(), 22050, 1, "ape_mono.s16", 0, Exact},
};

class DecodedSound : public ::testing::TestWithParam<SoundCase>
{
protected:
    void SetUp() override
    {
        decoder = GetParam().make();
        ASSERT_EQ(decoder->OpenSource(fixturePath(GetParam().file)), StreamOk);
    }
    int frameBytes() const { return GetParam().channels * 2; }

    std::unique_ptr<cSoundSTRM> decoder;
};

TEST_P(DecodedSound, OutputFormatIsSixteenBitPcmOfTheFile)
{
    const SoundCase& c = GetParam();
    const WaveFormat format = WaveFormat::fromBytes(decoder->WFXPointer(), decoder->WFXSize());
    EXPECT_EQ(format, MakePCMFormat(c.sampleRate, c.channels, 16));
    EXPECT_EQ(decoder->Info().SampleRate(), c.sampleRate);
    EXPECT_EQ(decoder->Info().channels(), c.channels);
    EXPECT_EQ(decoder->Info().bitspersample(), 16);
    EXPECT_GT(decoder->Info().Bitrate(), 0);
    EXPECT_EQ(decoder->Info().position(), 0);
    EXPECT_TRUE(decoder->Seekable());
}

TEST_P(DecodedSound, SamplesEqualFfmpegsDecode)
{
    std::int32_t last = StreamOk;
    const QByteArray decoded = readToEnd(*decoder, 8000, &last);
    const QByteArray reference = readFixture(GetParam().reference);
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(last, StreamEndOfData);
    EXPECT_TRUE(decoder->EndOfStream());
    EXPECT_EQ(decoded.size(), reference.size());
    EXPECT_LE(maxSampleDifference(decoded, reference), GetParam().sampleTolerance);

    // Reading on after the end gives nothing and says so again.
    QByteArray buffer(100, '\0');
    std::int32_t got = -7;
    EXPECT_EQ(decoder->Read(buffer.data(), buffer.size(), got), StreamEndOfData);
    EXPECT_EQ(got, 0);
}

TEST_P(DecodedSound, DurationIsTheDecodedLength)
{
    const QByteArray decoded = readToEnd(*decoder);
    const double decodedMs = double(decoded.size() / frameBytes()) * 1000.0 / GetParam().sampleRate;
    EXPECT_LE(std::abs(decoder->Info().Duration() - decodedMs), GetParam().durationSlackMs) << decodedMs;
    EXPECT_NEAR(decoder->Info().position(), decodedMs, 1.0);
}

TEST_P(DecodedSound, SeekThenReadEqualsReadingStraightThrough)
{
    const QByteArray straight = readToEnd(*decoder);
    const int rate = GetParam().sampleRate;

    // By seconds: sample-exact at the frame where that second starts.
    ASSERT_EQ(seekTo(*decoder, 1, SeekSeconds), StreamOk);
    EXPECT_EQ(decoder->Info().position(), 1000);
    EXPECT_FALSE(decoder->EndOfStream());
    const QByteArray fromOne = readToEnd(*decoder);
    ASSERT_EQ(fromOne.size(), straight.size() - rate * frameBytes());
    EXPECT_TRUE(fromOne == straight.right(fromOne.size()));

    // By percentage: half of Duration (whole milliseconds), and from wherever that
    // lands the rest is the rest of the sound.
    ASSERT_EQ(seekTo(*decoder, 50, SeekPercent), StreamOk);
    const double halfMs = decoder->Info().Duration() / 2.0;
    EXPECT_NEAR(decoder->Info().position(), halfMs, 1.0);
    const QByteArray fromHalf = readToEnd(*decoder, 1234 * frameBytes());
    const double expectedFrames = straight.size() / frameBytes() - halfMs * rate / 1000.0;
    EXPECT_NEAR(double(fromHalf.size() / frameBytes()), expectedFrames, rate / 1000.0 + 1.0);
    EXPECT_TRUE(fromHalf == straight.right(fromHalf.size()));

    // Back to the start: everything again.
    ASSERT_EQ(seekTo(*decoder, 0, SeekSeconds), StreamOk);
    EXPECT_TRUE(readToEnd(*decoder, 777 * frameBytes()) == straight);
}

TEST_P(DecodedSound, ClosedDecoderReadsNothingAndReopens)
{
    EXPECT_EQ(decoder->CloseSource(), StreamOk);
    QByteArray buffer(64, '\0');
    std::int32_t got = -7;
    EXPECT_NE(decoder->Read(buffer.data(), buffer.size(), got), StreamOk);
    EXPECT_EQ(got, 0);
    ASSERT_EQ(decoder->OpenSource(fixturePath(GetParam().file)), StreamOk);
    EXPECT_FALSE(readToEnd(*decoder).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodedSound, ::testing::ValuesIn(soundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             QString name = QString::fromLatin1(info.param.file);
                             name.replace(QLatin1Char('.'), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace
