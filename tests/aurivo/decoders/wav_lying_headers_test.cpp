// WAV headers whose rate and alignment fields do not tell the truth: the length comes
// from what the file really holds, and playback always runs to the end of the data.
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/decoders/find_wave_chunk.h"

#include "../fixture_files.h"
#include "../wav_builder.h"
#include "decoder_reading.h"

#include <QTemporaryDir>

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

// The file with its "fact" chunk (if any) replaced by one stating `frames`.
QByteArray withFact(const QByteArray& file, std::uint32_t frames)
{
    QByteArray out = file.left(12);
    int pos = 12;
    bool placed = false;
    while (pos + 8 <= file.size()) {
        const QByteArray id = file.mid(pos, 4);
        const auto size = qFromLittleEndian<std::uint32_t>(file.constData() + pos + 4);
        const int whole = 8 + int(size) + int(size & 1);
        if (id == "data" && !placed) {
            out += "fact" + WavBuilder::le32(4) + WavBuilder::le32(frames);
            placed = true;
        }
        if (id != "fact")
            out += file.mid(pos, whole);
        pos += whole;
    }
    out.replace(4, 4, WavBuilder::le32(std::uint32_t(out.size() - 8)));
    return out;
}

} // namespace

TEST(WavLyingHeaders, AdpcmFilesAreAsLongAsTheirSoundAndPlayToTheEnd)
{
    // FFmpeg writes a nominal byte rate into these headers, far from the real one.
    for (const char* name : {"ima_adpcm", "ms_adpcm"}) {
        SCOPED_TRACE(name);
        const qint64 referenceBytes = readFixture(QString::fromLatin1(name) + ".s16").size();
        ASSERT_GT(referenceBytes, 0);
        const double referenceMs = double(referenceBytes) / 4 / 44100 * 1000;
        DecWAV dec;
        ASSERT_EQ(dec.OpenSource(fixturePath(QString::fromLatin1(name) + ".wav")), StreamOk);
        // Within one ADPCM block (at most about 46 ms here) of the decoded length.
        EXPECT_NEAR(dec.Duration(), referenceMs, 50.0);
        EXPECT_GE(convertToEnd(dec).size(), referenceBytes - 4 * 2048);
        EXPECT_LE(convertToEnd(dec).size(), referenceBytes + 4 * 2048);

        // Seeking by seconds lands by blocks, near the same time.
        std::int32_t mode = SeekSeconds;
        ASSERT_EQ(dec.SeekTo(2, mode), StreamOk);
        EXPECT_NEAR(dec.position(), 2000, 50);
    }
}

TEST(WavLyingHeaders, AFactChunkGivesTheLength)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fact.wav");
    ASSERT_TRUE(writeBytes(path, withFact(readFixture("ima_adpcm.wav"), 44100 * 3)));  // three seconds exactly
    DecWAV dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    EXPECT_EQ(dec.Duration(), 3000);
}

TEST(WavLyingHeaders, ZeroRateAndAlignmentAreDerivedFromTheFormat)
{
    // An 8-bit 11025 Hz mono file whose average bytes per second and block alignment
    // are both 0, as found in the wild.
    QByteArray fmt = WavBuilder::fmtContent(1, 1, 11025, 8);
    fmt.replace(8, 4, WavBuilder::le32(0));
    fmt.replace(12, 2, WavBuilder::le16(0));
    QByteArray data(11025 * 2, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(128 + (i % 50) - 25);
    QTemporaryDir dir;
    const QString path = dir.filePath("zero.wav");
    ASSERT_TRUE(WavBuilder().chunk("fmt ", fmt).chunk("data", data).save(path));
    DecWAV dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    EXPECT_EQ(dec.Duration(), 2000);
    EXPECT_EQ(dec.Bitrate(), 11025 * 8);
    EXPECT_EQ(convertToEnd(dec).size(), 2 * data.size()) << "every sample, as 16 bits";
}

TEST(WavLyingHeaders, PlainPcmKeepsTheByteRateRule)
{
    // A PCM header stating twice the real byte rate: the length is the header's, as it
    // always was for plain PCM.
    QByteArray fmt = WavBuilder::fmtContent(1, 2, 44100, 16);
    fmt.replace(8, 4, WavBuilder::le32(44100 * 8));
    QTemporaryDir dir;
    const QString path = dir.filePath("pcm.wav");
    ASSERT_TRUE(WavBuilder().chunk("fmt ", fmt).chunk("data", QByteArray(44100 * 4, '\0')).save(path));
    DecWAV dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    EXPECT_EQ(dec.Duration(), 500);
}

TEST(WavLyingHeaders, DerivedFiguresPastThirtyTwoBitsAreHeldAtTheirLargest)
{
    // IMA ADPCM headers without a byte rate: the rate is derived from the sample count,
    // and the length from the blocks when there is no "fact" chunk.
    struct Case
    {
        const char* name;
        std::uint32_t rate;
        std::uint16_t blockAlign;
        std::uint16_t samplesPerBlock;
        std::optional<std::uint32_t> fact;
        std::uint32_t byteRate;
        std::int32_t duration;
    };
    const Case cases[] = {
        // 100 bytes holding one sample at 48.5 MHz: 4.85e9 bytes a second.
        {"byte rate past 32 bits", 48'500'000, 36, 64, 1, std::numeric_limits<std::uint32_t>::max(), 0},
        // 100 one-byte blocks of 65535 samples at one sample a second: 75 days.
        {"length past 32 bits", 1, 1, 65535, std::nullopt, 0, std::numeric_limits<std::int32_t>::max()},
        // The same at an ordinary size stays exact.
        {"ordinary", 8000, 36, 64, 8000, 100 * 8000 / 8000, 1000},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray fmt = WavBuilder::fmtContent(0x11, 1, c.rate, 4, false, c.blockAlign);
        fmt.replace(8, 4, WavBuilder::le32(0));
        fmt += WavBuilder::le16(2) + WavBuilder::le16(c.samplesPerBlock);
        WavBuilder file;
        file.chunk("fmt ", fmt);
        if (c.fact)
            file.chunk("fact", WavBuilder::le32(*c.fact));
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".wav");
        ASSERT_TRUE(file.chunk("data", QByteArray(100, '\x40')).save(path));
        DecWAV dec;
        ASSERT_EQ(dec.OpenSource(path), StreamOk);
        EXPECT_EQ(dec.format().avgBytesPerSec, c.byteRate);
        EXPECT_EQ(dec.Duration(), c.duration);
        std::int32_t mode = SeekPercent;
        ASSERT_EQ(dec.SeekTo(50, mode), StreamOk);
        EXPECT_GE(dec.position(), 0);
    }
}
