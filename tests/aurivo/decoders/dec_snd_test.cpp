/*
 * Tests DecSND over several stored formats. Bitrate is bytes per second of the stored format,
 * while output is always 16-bit. A missing or non-sound file fails to open, and every later call
 * then reports CannotOpen. Seeks by percent or seconds are bounded, and reading after a seek gives
 * exactly the remaining frames.
 */
#include "aurivo/decoders/dec_snd.h"

#include "../fixture_files.h"
#include "decoder_reading.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

TEST(DecSNDTest, BitrateIsBytesPerSecondOfTheStoredFormat)
{
    // Bytes per second are channels times bytes per sample times rate; for example, 2 * 2 * 44100
    // = 176400, and 4-bit mono at 8000 Hz is 8000 / 2 = 4000.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"aiff16.aiff", 176400},  // 16-bit stereo 44.1 kHz
        {"aiff8.aiff", 22050},    // 8-bit mono 22.05 kHz
        {"ulaw.snd", 8000},       // 8-bit mu-law mono 8 kHz
        {"oki.vox", 4000},        // 4-bit ADPCM mono 8 kHz
    };
    DecSND dec;
    for (const auto& [file, bytesPerSecond] : cases) {
        ASSERT_EQ(dec.OpenSource(fixturePath(file)), StreamOk) << file;
        EXPECT_EQ(dec.Bitrate(), bytesPerSecond) << file;
        EXPECT_EQ(dec.bitspersample(), 16) << file;
        // Every stored width, 4-bit ADPCM included, comes out as 16-bit samples.
        EXPECT_TRUE(dec.Force16Bit());
        EXPECT_EQ(dec.Tags().TagCount(), 0);
    }
    EXPECT_EQ(dec.Duration(), 2200) << "the VOX file is read as 8000 Hz";
}

TEST(DecSNDTest, OpenFailuresAndNothingOpen)
{
    QTemporaryDir dir;
    // (libsndfile reads a headerless .au as raw 8 kHz mu-law, so the junk is an AIFF.)
    QFile junk(dir.filePath("junk.aiff"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("This is a text file, no sound.\n").repeated(100));
    junk.close();
    DecSND dec;
    EXPECT_EQ(dec.OpenSource(dir.filePath("missing.aiff")), DecSND::CannotOpen);
    EXPECT_EQ(dec.OpenSource(junk.fileName()), DecSND::CannotOpen);
    std::int32_t got = -7;
    char buffer[16];
    // With nothing open, Read and SeekTo return CannotOpen rather than StreamNotOpen, EndOfStream
    // is true and Duration is 0.
    EXPECT_EQ(dec.Read(buffer, sizeof buffer, got), DecSND::CannotOpen);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(seekTo(dec, 0, SeekSeconds), DecSND::CannotOpen);
    EXPECT_TRUE(dec.EndOfStream());
    EXPECT_EQ(dec.Duration(), 0);
}

TEST(DecSNDTest, SeekRangeAndEndOfStream)
{
    DecSND dec;
    ASSERT_EQ(dec.OpenSource(fixturePath("aiff16.aiff")), StreamOk);
    const struct
    {
        std::int32_t value, mode, status;
    } cases[] = {
        {99, SeekPercent, StreamOk}, {100, SeekPercent, DecSND::OutOfRange}, {-1, SeekPercent, DecSND::OutOfRange},
        {4, SeekSeconds, StreamOk},  {5, SeekSeconds, DecSND::OutOfRange},   {-1, SeekSeconds, DecSND::OutOfRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seekTo(dec, c.value, c.mode), c.status) << c.value << " mode " << c.mode;

    ASSERT_EQ(seekTo(dec, 4, SeekSeconds), StreamOk);
    EXPECT_EQ(dec.position(), 4000);
    EXPECT_FALSE(dec.EndOfStream());
    std::int32_t last = StreamOk;
    const QByteArray rest = readToEnd(dec, 8000, &last);
    // 189630 frames minus the 176400 before the 4 s point leaves 13230 frames, and at 4 bytes per
    // stereo frame that is 52920 bytes.
    EXPECT_EQ(rest.size(), (189630 - 4 * 44100) * 4);
    EXPECT_EQ(last, StreamEndOfData);
    EXPECT_TRUE(dec.EndOfStream());

    // An odd request is cut to whole frames.
    ASSERT_EQ(seekTo(dec, 0, SeekSeconds), StreamOk);
    char buffer[11];
    std::int32_t got = 0;
    EXPECT_EQ(dec.Read(buffer, sizeof buffer, got), StreamOk);
    // Eleven bytes hold two whole 4-byte frames, so 8 bytes come back.
    EXPECT_EQ(got, 8);
}

} // namespace
