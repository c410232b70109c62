// Headers from damaged or hostile files: a format no device plays is refused before
// anything is sized from it, and lengths that do not fit the 32-bit milliseconds
// saturate instead of overflowing.
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/decoders/frame_time.h"
#include "aurivo/decoders/wave_format.h"
#include "aurivo/output/audio_output.h"
#include "aurivo/output/file_backend.h"
#include "aurivo/player/c_pcm.h"
#include "aurivo/player/c_player.h"
#include "aurivo/player/status_codes.h"

#include "event_wait.h"
#include "fixture_files.h"
#include "wav_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace aurivo;

namespace {

// One "fmt " header written as given, so each field can break a limit on its own while the others
// stay ordinary.
struct HostileHeader
{
    const char* name;
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint16_t blockAlign;
};

// Each was found by fuzzing or lies just past a limit.
const HostileHeader kHostileHeaders[] = {
    {"rate 0x40000000 (2 GB of buffers)", WaveFormat::PcmTag, 2, 0x40000000, 16, 4},
    {"rate 0x3e000f40 (a second-long memset per read)", WaveFormat::PcmTag, 2, 0x3e000f40, 16, 4},
    {"rate 768,001", WaveFormat::PcmTag, 2, 768001, 16, 4},
    {"one byte a second", WaveFormat::PcmTag, 1, 1, 8, 1},
    {"32,768 channels", WaveFormat::PcmTag, 32768, 8000, 16, 32768},
    {"9 channels", WaveFormat::PcmTag, 9, 8000, 16, 18},
    {"no channel", WaveFormat::PcmTag, 0, 8000, 16, 2},
    {"7-bit samples", WaveFormat::PcmTag, 1, 8000, 7, 1},
    {"IMA ADPCM at 4 GB a second", 0x11, 2, 44100, 4, 2048},
};

// Builds a whole WAV from the header with 4096 data bytes of 0x40. For a non-PCM tag, the
// byte-rate field at offset 8 of the content, after tag, channels and rate, is overwritten with
// 0xFFFFFFFF.
QByteArray hostileWav(const HostileHeader& h)
{
    QByteArray fmt = WavBuilder::fmtContent(h.tag, h.channels, h.rate, h.bits, true, h.blockAlign);
    if (h.tag != WaveFormat::PcmTag)
        fmt.replace(8, 4, WavBuilder::le32(0xFFFFFFFF));  // the byte rate
    return WavBuilder().chunk("fmt ", fmt).chunk("data", QByteArray(4096, '\x40')).bytes();
}

bool save(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was written; a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(HostileFormat, TheConverterRefusesFormatsNoDevicePlaysBeforeSizingAnything)
{
    QTemporaryDir dir;
    for (const HostileHeader& h : kHostileHeaders) {
        SCOPED_TRACE(h.name);
        const QString path = dir.filePath("hostile.wav");
        ASSERT_TRUE(save(path, hostileWav(h)));
        DecWAV dec;
        // The parser must still open each file, so the refusal has to come from isPlayableFormat
        // and InitConversion.
        ASSERT_EQ(dec.OpenSource(path), StreamOk);
        EXPECT_FALSE(isPlayableFormat(WaveFormat::fromBytes(dec.WFXPointer(), dec.WFXSize())));
        cPCM pcm;
        EXPECT_FALSE(pcm.InitConversion(dec, nullptr, false));
        // Zero block sizes and a default source format show the converter kept nothing from the
        // refused header.
        EXPECT_EQ(pcm.sourceBlock(), 0);
        EXPECT_EQ(pcm.outputBlock(), 0);
        EXPECT_EQ(pcm.sourceFormat(), WaveFormat{});
    }
}

TEST(HostileFormat, TheLimitsThemselvesArePlayable)
{
    const WaveFormat widest = MakePCMFormat(MaxPlayableRate, MaxPlayableChannels, 16);
    EXPECT_TRUE(isPlayableFormat(widest));
    // A 16-byte block is channels × 16 bits / 8, and the byte rate is block × rate.
    EXPECT_EQ(widest.blockAlign, 16);
    EXPECT_EQ(widest.avgBytesPerSec, 16u * MaxPlayableRate);
    EXPECT_TRUE(isPlayableFormat(MakePCMFormat(MinPlayableRate, 1, 8)));
    for (std::uint16_t bits : {std::uint16_t(8), std::uint16_t(16), std::uint16_t(24), std::uint16_t(32)})
        EXPECT_TRUE(isPlayableFormat(MakePCMFormat(44100, 2, bits))) << bits;
}

TEST(HostileFormat, APcmFormatWhoseBlockDoesNotFitItsFieldHasNoBlockAndNoByteRate)
{
    // 32,768 channels of 16 bits make a block of 65,536 bytes: one more than the field
    // holds (the cast was undefined before; 40,000 channels came out as 14,464).
    for (std::uint16_t channels : {std::uint16_t(32768), std::uint16_t(40000), std::uint16_t(65535)}) {
        // Here channels × 2 is at least 65,536 and does not fit 16 bits. Block align and byte rate
        // both become 0, while the channel count is kept.
        const WaveFormat f = MakePCMFormat(8000, channels, 16);
        EXPECT_EQ(f.blockAlign, 0) << channels;
        EXPECT_EQ(f.avgBytesPerSec, 0u) << channels;
        EXPECT_EQ(f.channels, channels);
    }
    // The largest block that fits, at a rate whose byte rate does not fit 32 bits.
    const WaveFormat wide = MakePCMFormat(0xFFFFFFFF, 32767, 16);
    // 32,767 × 2 = 65,534 fits, yet the block is still 0: a byte rate that does not fit zeroes
    // both fields.
    EXPECT_EQ(wide.blockAlign, 0);
    EXPECT_EQ(wide.avgBytesPerSec, 0u);
}

TEST(HostileFormat, LengthsPastTwentyFourDaysSaturate)
{
    // framesToMilliseconds clamps to the int32 range: INT64_MAX frames at 1 Hz gives INT32_MAX.
    EXPECT_EQ(framesToMilliseconds(std::numeric_limits<std::int64_t>::max(), 1), std::numeric_limits<std::int32_t>::max());
    // 3,000,000,000 / 44,100 × 1000 = 68,027,210.88…, expected as 68,027,211, so the result rounds
    // to nearest.
    EXPECT_EQ(framesToMilliseconds(3'000'000'000LL, 44100), 68'027'211);
    // 2,147,484,000 ms is just above INT32_MAX (2,147,483,647). Its negative, on the next line, is
    // just below INT32_MIN, and both clamp.
    EXPECT_EQ(framesToMilliseconds(2'147'484'000LL, 1000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(framesToMilliseconds(-2'147'484'000LL, 1000), std::numeric_limits<std::int32_t>::min());

    // A header of one byte a second over 2.2 MB of data: 25.5 days.
    QTemporaryDir dir;
    const QString path = dir.filePath("long.wav");
    ASSERT_TRUE(save(path, WavBuilder()
                               .chunk("fmt ", WavBuilder::fmtContent(WaveFormat::PcmTag, 1, 1, 8, true, 1))
                               .chunk("data", QByteArray(2'200'000, '\x80'))
                               .bytes()));
    DecWAV dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    // 2,200,000 bytes at one byte a second is 2,200,000,000 ms, past INT32_MAX, so Duration
    // saturates.
    EXPECT_EQ(dec.Duration(), std::numeric_limits<std::int32_t>::max());
}

TEST(HostileFormat, ThePlayerRefusesTheFileAndPlaysTheNextOne)
{
    QTemporaryDir dir;
    AudioOutput output(std::make_unique<FileBackend>(dir.path()));
    cPlayer player(output);
    player.Init();
    QStringList events;
    int donePlays = 0;
    QObject::connect(&player, &cPlayer::Err, [&](const QString& function, std::int32_t number, const QString& text) {
        events.append(QStringLiteral("%1|%2|%3").arg(function).arg(number).arg(text));
    });
    QObject::connect(&player, &cPlayer::DonePlayEvent, [&] { ++donePlays; });
    for (const HostileHeader& h : kHostileHeaders) {
        SCOPED_TRACE(h.name);
        const QString path = dir.filePath("hostile.wav");
        ASSERT_TRUE(save(path, hostileWav(h)));
        events.clear();
        // Each refusal returns OpenFormatNotSupported and emits exactly one Err, with an empty
        // function name, number 1 and "Format not supported".
        EXPECT_EQ(player.PlayStart(path, 1), OpenFormatNotSupported);
        EXPECT_EQ(events, QStringList{"|1|Format not supported"});
        EXPECT_FALSE(player.IsPlaying());
    }
    events.clear();
    // After every refusal the same player plays a valid file to its end with no error, so a
    // refusal leaves nothing that blocks the next file.
    ASSERT_EQ(player.PlayStart(fixturePath("short.wav"), 1), 0);
    EXPECT_TRUE(waitUntil([&] { return donePlays == 1; }));
    EXPECT_TRUE(events.isEmpty());
}
