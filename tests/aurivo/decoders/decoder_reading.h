#pragma once

#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/player/c_pcm.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Reads a decoder to its end in requests of `chunk` bytes, as the converter does.
// `lastStatus` receives the status of the final read.
inline QByteArray readToEnd(aurivo::cSoundSTRM& decoder, int chunk = 8000, std::int32_t* lastStatus = nullptr)
{
    QByteArray all;
    QByteArray buffer(chunk, '\0');
    std::int32_t status = aurivo::StreamOk;
    // A decoder that never ends fails the test instead of hanging it.
    for (int guard = 0; guard < 1'000'000; ++guard) {
        std::int32_t got = 0;
        status = decoder.Read(buffer.data(), chunk, got);
        if (got > 0)
            all.append(buffer.constData(), got);
        if (status != aurivo::StreamOk)
            break;
    }
    if (lastStatus)
        *lastStatus = status;
    return all;
}

// The largest difference between two runs of 16-bit little-endian samples, over the
// length they share.
inline int maxSampleDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size()) / 2;
    int worst = 0;
    for (qsizetype i = 0; i < n; ++i) {
        std::int16_t x, y;
        std::memcpy(&x, a.constData() + 2 * i, 2);
        std::memcpy(&y, b.constData() + 2 * i, 2);
        worst = std::max(worst, std::abs(int(x) - int(y)));
    }
    return worst;
}

inline std::int32_t seekTo(aurivo::cSoundSTRM& decoder, std::int32_t value, std::int32_t mode)
{
    return decoder.SeekTo(value, mode);
}

// The seek range rules on an open fixture between 4 and 5 seconds long: 0..100 percent
// and whole seconds within the length are taken, anything else is refused, and after a
// seek to the very end there is nothing left to read.
inline void expectSeekRangeOfFourSecondFixture(aurivo::cSoundSTRM& dec)
{
    using namespace aurivo;
    const struct
    {
        std::int32_t value, mode, status;
    } cases[] = {
        {100, SeekPercent, StreamOk},  {101, SeekPercent, StreamOutOfRange}, {-1, SeekPercent, StreamOutOfRange},
        {4, SeekSeconds, StreamOk},    {5, SeekSeconds, StreamOutOfRange},   {-1, SeekSeconds, StreamOutOfRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seekTo(dec, c.value, c.mode), c.status) << c.value << " mode " << c.mode;

    ASSERT_EQ(seekTo(dec, 100, SeekPercent), StreamOk);
    std::int32_t last = StreamOk;
    EXPECT_TRUE(readToEnd(dec, 8000, &last).isEmpty());
    EXPECT_EQ(last, StreamEndOfData);
    EXPECT_TRUE(dec.EndOfStream());
}

// The 16-bit output the converter hands out for a stream read to its end; empty when
// it takes no conversion.
inline QByteArray convertToEnd(aurivo::cSoundSTRM& stream)
{
    aurivo::cPCM pcm;
    QByteArray all;
    if (!pcm.InitConversion(stream, nullptr, true))
        return all;
    QByteArray chunk(8000, '\0');
    for (int guard = 0; guard < 1'000'000; ++guard) {
        std::int32_t got = 0;
        pcm.GetSamples(chunk.data(), chunk.size(), got);
        all.append(chunk.constData(), std::max(got, 0));
        if (got < chunk.size())
            break;
    }
    return all;
}

// Writes `bytes` to `path`; false when it cannot.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
