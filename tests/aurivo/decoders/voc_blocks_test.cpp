// A VOC file whose sound is spread over several blocks: the block headers are never
// heard, and the length is the sound's.
#include "aurivo/decoders/dec_snd.h"

#include "decoder_reading.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace aurivo;

namespace {

QByteArray le(std::uint32_t v, int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// 16-bit mono samples `from`, `from` + 1, ...: every sample differs.
QByteArray ramp(int from, int count)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b += le(std::uint16_t(std::int16_t((from + i) * 7)), 2);
    return b;
}

} // namespace

TEST(VocBlocks, SoundOverSeveralBlocksIsReadWithoutTheirHeaders)
{
    // A "new sound data" block, a continuation, a marker, and a second "new sound
    // data" block of the same format, then the terminator.
    const QByteArray a = ramp(0, 3000), b = ramp(3000, 1500), c = ramp(4500, 2500);
    QByteArray voc("Creative Voice File\x1a", 20);
    voc += le(26, 2) + le(0x0114, 2) + le(std::uint16_t(~0x0114 + 0x1234), 2);
    auto newSound = [&](const QByteArray& data) {
        voc += le(9, 1) + le(std::uint32_t(12 + data.size()), 3) + le(22050, 4) + le(16, 1) + le(1, 1) + le(4, 2)
               + le(0, 4) + data;
    };
    newSound(a);
    voc += le(2, 1) + le(std::uint32_t(b.size()), 3) + b;
    voc += le(4, 1) + le(2, 3) + le(1, 2);
    newSound(c);
    voc += le(0, 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("blocks.voc");
    ASSERT_TRUE(writeBytes(path, voc));

    DecSND dec;
    ASSERT_EQ(dec.OpenSource(path), StreamOk);
    EXPECT_EQ(dec.SampleRate(), 22050);
    EXPECT_EQ(dec.channels(), 1);
    std::int32_t last = StreamOk;
    const QByteArray decoded = readToEnd(dec, 4000, &last);
    EXPECT_EQ(decoded, a + b + c);
    EXPECT_EQ(dec.Duration(), qRound(7000 * 1000.0 / 22050));
}
