/*
 * Tests a WAV decoder against files that WavBuilder assembles and saves in a temporary folder.
 * Opening must find the fmt and data chunks in either order among other chunks, and must refuse
 * files that lack them. The format's figures give duration, bitrate and position, and seeks by
 * percent or seconds align to the block and refuse values out of range. Reads return exactly the
 * data chunk's bytes and nothing that follows it, and within a test one decoder is reused, so each
 * case starts where the last one left it.
 */
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/decoders/find_wave_chunk.h"
#include "aurivo/decoders/wave_format.h"

#include "wav_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

// Byte i is i*7 + 3 cut to a byte, so a read shifted by fewer than 256 bytes gives different bytes
// from those expected.
QByteArray ramp(int bytes)
{
    QByteArray data(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        data[i] = char(i * 7 + 3);
    return data;
}

class DecWavTest : public ::testing::Test
{
protected:
    // ASSERT cannot return from a function that returns a value, so a failed save is only
    // recorded, and the later OpenSource fails.
    QString write(const WavBuilder& b, const QString& name = "t.wav")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(b.save(path));
        return path;
    }
    QTemporaryDir dir;
    DecWAV dec;
};

struct OpenCase
{
    const char* name;
    WavBuilder file;
    std::int32_t status;
    // The count of fmt bytes after the 16 fixed ones that the decoder should report: 0 for the
    // 18-byte fmt, whose size field is 0, and 2 for the case carrying "xy".
    std::uint16_t extraSize;
};

std::vector<OpenCase> openCases()
{
    const QByteArray fmt18 = WavBuilder::fmtContent(1, 2, 44100, 16);
    const QByteArray fmt16 = WavBuilder::fmtContent(1, 2, 44100, 16, false);
    const QByteArray data = ramp(400);
    return {
        {"plain", WavBuilder().chunk("fmt ", fmt18).chunk("data", data), StreamOk, 0},
        {"data before fmt", WavBuilder().chunk("data", data).chunk("fmt ", fmt18), StreamOk, 0},
        {"other chunks between", WavBuilder().chunk("LIST", "INFOabc").chunk("fmt ", fmt18).chunk("fact", WavBuilder::le32(100)).chunk("data", data), StreamOk, 0},
        {"16-byte fmt", WavBuilder().chunk("fmt ", fmt16).chunk("data", data), StreamOk, 0},
        {"extra bytes kept", WavBuilder().chunk("fmt ", fmt18.left(16) + WavBuilder::le16(2) + "xy").chunk("data", data), StreamOk, 2},
        {"form type not WAVE", WavBuilder("AVI ").chunk("fmt ", fmt18).chunk("data", data), StreamNotOpen, 0},
        {"no data chunk", WavBuilder().chunk("fmt ", fmt18), StreamNotOpen, 0},
        {"no fmt chunk", WavBuilder().chunk("data", data), StreamNotOpen, 0},
        {"fmt shorter than 16", WavBuilder().chunk("fmt ", fmt18.left(14)).chunk("data", data), StreamNotOpen, 0},
    };
}

} // namespace

TEST_F(DecWavTest, OpenSourceFindsChunksAnywhereAndRejectsBadFiles)
{
    for (const OpenCase& c : openCases()) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.file);
        ASSERT_EQ(dec.OpenSource(path), c.status);
        if (c.status == StreamOk) {
            EXPECT_EQ(dec.format().extraSize, c.extraSize);
            EXPECT_EQ(dec.format().channels, 2);
            EXPECT_EQ(dec.format().samplesPerSec, 44100u);
            EXPECT_GE(dec.WFXSize(), WaveFormat::FixedSize);
            // The data chunk's content comes out, wherever the chunk stood.
            QByteArray got(400, '\0');
            std::int32_t n = 0;
            dec.Read(got.data(), 400, n);
            EXPECT_EQ(n, 400);
            EXPECT_EQ(got, ramp(400));
        }
        // The same decoder opens every case, so it is closed before the next one.
        dec.CloseSource();
    }
}

TEST_F(DecWavTest, MissingFileAndNonRiffFailToOpen)
{
    EXPECT_EQ(dec.OpenSource(dir.filePath("nothing.wav")), StreamNotOpen);
    QFile f(dir.filePath("text.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not audio at all");
    f.close();
    EXPECT_EQ(dec.OpenSource(f.fileName()), StreamNotOpen);
    EXPECT_EQ(dec.OpenSource(dir.path()), StreamNotOpen);
}

// 1,764,000 bytes at 44100 Hz with 2 channels of 16 bits, which is 176,400 bytes a second, last 10
// s. The bitrate is 44100*2*16 = 1,411,200.
TEST_F(DecWavTest, InformationOfTenSecondsOfCdAudio)
{
    const QString path = write(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, 2, 44100, 16)).chunk("data", QByteArray(1764000, '\0')));
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    EXPECT_EQ(dec.Duration(), 10000);
    EXPECT_EQ(dec.Bitrate(), 1411200);
    EXPECT_EQ(dec.SampleRate(), 44100);
    EXPECT_EQ(dec.channels(), 2);
    EXPECT_EQ(dec.bitspersample(), 16);
    EXPECT_FALSE(dec.Force16Bit());
    EXPECT_EQ(dec.Tags().TagCount(), 0);
    EXPECT_EQ(dec.Extensions(), QStringList{"wav"});
    EXPECT_EQ(dec.position(), 0);
    std::int32_t mode = SeekSeconds;
    EXPECT_EQ(dec.SeekTo(5, mode), StreamOk);
    EXPECT_EQ(dec.position(), 5000);
}

// A bits-per-sample field of 0 is reported as 16.
TEST_F(DecWavTest, BitsPerSampleZeroReadsAsSixteen)
{
    const QString path = write(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, 2, 44100, 0, true, 4)).chunk("data", ramp(64)));
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    EXPECT_EQ(dec.bitspersample(), 16);
}

TEST_F(DecWavTest, SeeksInAndOutOfRange)
{
    // 1,000,001 data bytes, block alignment 4, 1000 bytes per second.
    QByteArray fmt = WavBuilder::le16(1) + WavBuilder::le16(2) + WavBuilder::le32(250) + WavBuilder::le32(1000)
                     + WavBuilder::le16(4) + WavBuilder::le16(16) + WavBuilder::le16(0);
    const QString path = write(WavBuilder().chunk("fmt ", fmt).chunk("data", QByteArray(1000001, '\1')));
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    // At 1000 bytes per second one millisecond is one byte, so positions show the
    // exact byte the pointer stands on.
    struct SeekCase
    {
        std::int32_t value, mode, status;
        std::int32_t positionMs;  // expected position after the call
    };
    // The cases run in order on one decoder, so each refused seek must keep the 500000 left by the
    // first case. Mode is passed by reference, so each case starts from a fresh copy.
    const SeekCase cases[] = {
        {50, SeekPercent, StreamOk, 500000},   // 500,000.5 rounds to even, already aligned
        {101, SeekPercent, StreamOutOfRange, 500000},
        {-1, SeekPercent, StreamOutOfRange, 500000},
        {-1, SeekSeconds, StreamOutOfRange, 500000},
        {1001, SeekSeconds, StreamOutOfRange, 500000},  // beyond the 1000.001 s duration
        {3, SeekSeconds, StreamOk, 3000},
        {100, SeekPercent, StreamOk, 1000000},  // 1,000,001 aligned down to the block
        {0, SeekPercent, StreamOk, 0},
        {7, 9, StreamOk, 0},                    // an unknown mode goes to the start
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " mode " << c.mode);
        std::int32_t mode = c.mode;
        EXPECT_EQ(dec.SeekTo(c.value, mode), c.status);
        EXPECT_EQ(dec.position(), c.positionMs);
    }
}

// The data is 100 bytes of 8-bit mono. The first read of 64 gets 64, the second gets only the 36
// left and reports the end, and any read after that gets 0. n starts at -7 to show that Read sets
// it, and after CloseSource Read answers StreamNotOpen.
TEST_F(DecWavTest, ReadsStopAtTheEndOfTheDataChunk)
{
    // A chunk after "data" must never leak into the sound.
    const QString path = write(WavBuilder().chunk("fmt ", WavBuilder::fmtContent(1, 1, 8000, 8)).chunk("data", ramp(100)).chunk("LIST", QByteArray(5000, 'Z')));
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    QByteArray buf(64, '\0');
    std::int32_t n = -7;
    EXPECT_EQ(dec.Read(buf.data(), 64, n), StreamOk);
    EXPECT_EQ(n, 64);
    EXPECT_FALSE(dec.EndOfStream());
    EXPECT_EQ(dec.Read(buf.data(), 64, n), StreamEndOfData);
    EXPECT_EQ(n, 36);
    EXPECT_EQ(buf.left(36), ramp(100).mid(64));
    EXPECT_TRUE(dec.EndOfStream());
    EXPECT_EQ(dec.Read(buf.data(), 64, n), StreamEndOfData);
    EXPECT_EQ(n, 0);
    dec.CloseSource();
    EXPECT_EQ(dec.Read(buf.data(), 64, n), StreamNotOpen);
}
