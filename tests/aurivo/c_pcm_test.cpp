/*
 * Tests the cPCM converter running on top of the WAV decoder. Forced to 16 bits, each fixture must
 * match its stored .s16 reference byte for byte and must pass every block to the callback. Without
 * forcing, the formats listed with 8 bits come out as unsigned bytes, compared with the reference
 * cut down to 8 bits, and never reach the callback. Other cases check the output block size,
 * refusal of an unknown format tag, and that damaged ADPCM data still reaches the end.
 */
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/player/c_pcm.h"

#include "fixture_files.h"
#include "wav_builder.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

// Records what cPCM hands to its callback; datalength is appended as a byte count.
class CollectingCallback : public cCallback
{
public:
    void Samples(const std::int16_t* intSamples, std::int32_t datalength, std::int16_t channels) override
    {
        received.append(reinterpret_cast<const char*>(intSamples), datalength);
        lastChannels = channels;
    }
    QByteArray received;
    int lastChannels = 0;
};

// Reads until a read comes back short, which marks the end. A stream that ends exactly on a
// request boundary costs one extra read of zero bytes.
QByteArray drain(cPCM& pcm, int request)
{
    QByteArray all;
    QByteArray chunk(request, '\0');
    for (;;) {
        std::int32_t got = -1;
        EXPECT_TRUE(pcm.GetSamples(chunk.data(), request, got));
        all.append(chunk.constData(), got);
        if (got < request)
            return all;
    }
}

// ffmpeg's 16-bit decode cut to 8 bits the way an 8-bit output keeps them.
QByteArray toUnsigned8(const QByteArray& s16)
{
    QByteArray out(s16.size() / 2, '\0');
    // Keeps the high byte of each signed sample, with an arithmetic shift, and adds 128. For
    // example, -15000 >> 8 is -59, which gives 69.
    for (int i = 0; i < out.size(); ++i)
        out[i] = char((qFromLittleEndian<std::int16_t>(s16.constData() + 2 * i) >> 8) + 128);
    return out;
}

struct FixtureCase
{
    const char* name;
    int naturalBits;  // the output width the converter picks when not forced
};

// 24-bit sources come out at 16 bits; pcm8 and the compressed formats come out at 8.
const FixtureCase fixtureCases[] = {
    {"pcm16", 16}, {"pcm24", 16}, {"pcm8", 8},  {"ima_adpcm", 8}, {"ms_adpcm", 8},
    {"alaw", 8},   {"mulaw", 8},  {"gsm", 8},   {"short", 16},
};

} // namespace

TEST(CPcmTest, ForcedSixteenBitOutputEqualsFfmpegsOwnDecode)
{
    for (const FixtureCase& c : fixtureCases) {
        SCOPED_TRACE(c.name);
        DecWAV dec;
        ASSERT_EQ(dec.OpenSource(fixturePath(QString("%1.wav").arg(c.name))), StreamOk);
        cPCM pcm;
        CollectingCallback callback;
        // true forces 16-bit output whatever the source width.
        ASSERT_TRUE(pcm.InitConversion(dec, &callback, true));
        EXPECT_EQ(pcm.OutputBitsPerSample(), 16);
        EXPECT_EQ(pcm.OutputSamplerate(), dec.SampleRate());
        EXPECT_EQ(pcm.OutputChannels(), dec.channels());
        const QByteArray reference = readFixture(QString("%1.s16").arg(c.name));
        ASSERT_FALSE(reference.isEmpty());
        // An odd request size makes copies straddle the half-second blocks.
        const QByteArray got = drain(pcm, 7777);
        EXPECT_EQ(got.size(), reference.size());
        EXPECT_TRUE(got == reference);
        EXPECT_TRUE(pcm.EndOfStream());
        // Every converted block also went to the callback, in order.
        EXPECT_TRUE(callback.received == reference);
        EXPECT_EQ(callback.lastChannels, dec.channels());
    }
}

TEST(CPcmTest, NaturalOutputWidthFollowsTheSourceWidth)
{
    for (const FixtureCase& c : fixtureCases) {
        SCOPED_TRACE(c.name);
        DecWAV dec;
        ASSERT_EQ(dec.OpenSource(fixturePath(QString("%1.wav").arg(c.name))), StreamOk);
        cPCM pcm;
        CollectingCallback callback;
        ASSERT_TRUE(pcm.InitConversion(dec, &callback, false));
        ASSERT_EQ(pcm.OutputBitsPerSample(), c.naturalBits);
        const QByteArray reference = readFixture(QString("%1.s16").arg(c.name));
        const QByteArray got = drain(pcm, 8000);
        // Only in the 16-bit case does the output equal the reference as is.
        if (c.naturalBits == 16) {
            EXPECT_TRUE(got == reference);
        } else {
            EXPECT_TRUE(got == toUnsigned8(reference));
            EXPECT_TRUE(callback.received.isEmpty()) << "8-bit blocks are not passed to the callback";
        }
    }
}

TEST(CPcmTest, OutputBlockIsHalfASecondRoundedToEven)
{
    QTemporaryDir dir;
    struct Case
    {
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
        int outputBlock;
        int blockAlign;
        int bytesPerSecond;
    };
    // The block is half of the output bytes per second, made even: 11025 / 2 = 5512.5 gives 5512,
    // 176400 / 2 = 88200, and 16000 / 2 = 8000.
    const Case cases[] = {
        {1, 11025, 8, 5512, 1, 11025},      // 5512.5 rounds to even
        {2, 44100, 24, 88200, 4, 176400},   // 24-bit plays as 16-bit
        {1, 8000, 16, 8000, 2, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.rate << " Hz " << c.bits << " bit");
        const QString path = dir.filePath("f.wav");
        // The data bytes are only filler; the header alone decides the block.
        ASSERT_TRUE(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, c.channels, c.rate, c.bits)).chunk("data", QByteArray(3000, '\x40')).save(path));
        DecWAV dec;
        ASSERT_EQ(dec.OpenSource(path), StreamOk);
        cPCM pcm;
        // A null callback is accepted when only the format is being looked at.
        ASSERT_TRUE(pcm.InitConversion(dec, nullptr, false));
        EXPECT_EQ(pcm.outputBlock(), c.outputBlock);
        EXPECT_EQ(pcm.outputFormat().blockAlign, c.blockAlign);
        EXPECT_EQ(int(pcm.outputFormat().avgBytesPerSec), c.bytesPerSecond);
    }
}

TEST(CPcmTest, UnknownFormatTagAndMissingStreamFail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.wav");
    // The decoder still opens a file with this tag; only the conversion refuses it.
    ASSERT_TRUE(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(0x7777, 2, 44100, 16)).chunk("data", QByteArray(3000, '\0')).save(path));
    DecWAV dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    cPCM pcm;
    EXPECT_FALSE(pcm.InitConversion(dec, nullptr, false));
    std::int32_t got = 0;
    char buf[16];
    // After a failed init, GetSamples refuses too.
    EXPECT_FALSE(pcm.GetSamples(buf, 16, got));
}

TEST(CPcmTest, DamagedAdpcmDataNeverCrashesAndEnds)
{
    // Random bytes under an IMA ADPCM header: whatever the decoder makes of them, the
    // converter must finish.
    QByteArray fmt = WavBuilder::le16(0x11) + WavBuilder::le16(2) + WavBuilder::le32(44100) + WavBuilder::le32(44359)
                     + WavBuilder::le16(2048) + WavBuilder::le16(4) + WavBuilder::le16(2) + WavBuilder::le16(2041);
    // Fixed filler, so a failure repeats from run to run.
    QByteArray junk(50000, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 2654435761u) >> 13);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.wav");
    ASSERT_TRUE(WavBuilder().chunk("fmt ", fmt).chunk("data", junk).save(path));
    DecWAV dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    cPCM pcm;
    ASSERT_TRUE(pcm.InitConversion(dec, nullptr, true));
    // Only reaching the end matters here; the bytes are not checked.
    drain(pcm, 8000);
    EXPECT_TRUE(pcm.EndOfStream());
}
