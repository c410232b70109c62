/*
 * Serialises WaveFormat to and from its 18-byte little-endian layout, builds plain PCM
 * descriptions with a derived block alignment and byte rate, and checks a source format against
 * the playback limits. fromBytes and toBytes use the same offsets, so a record read from 18 bytes
 * writes back the same 18 bytes.
 */
#include "aurivo/decoders/wave_format.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace aurivo {

WaveFormat WaveFormat::fromBytes(const std::uint8_t* bytes, int size)
{
    // A zeroed copy of at most 18 bytes: short or null input leaves the missing fields 0, and
    // bytes past the fixed part, such as extra data, are ignored.
    std::uint8_t fixed[FixedSize] = {};
    if (bytes && size > 0)
        std::memcpy(fixed, bytes, size < FixedSize ? size_t(size) : size_t(FixedSize));
    WaveFormat f;
    f.formatTag = qFromLittleEndian<std::uint16_t>(fixed + 0);
    f.channels = qFromLittleEndian<std::uint16_t>(fixed + 2);
    f.samplesPerSec = qFromLittleEndian<std::uint32_t>(fixed + 4);
    f.avgBytesPerSec = qFromLittleEndian<std::uint32_t>(fixed + 8);
    f.blockAlign = qFromLittleEndian<std::uint16_t>(fixed + 12);
    f.bitsPerSample = qFromLittleEndian<std::uint16_t>(fixed + 14);
    f.extraSize = qFromLittleEndian<std::uint16_t>(fixed + 16);
    return f;
}

QByteArray WaveFormat::toBytes() const
{
    QByteArray out(FixedSize, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(out.data());
    qToLittleEndian<std::uint16_t>(formatTag, p + 0);
    qToLittleEndian<std::uint16_t>(channels, p + 2);
    qToLittleEndian<std::uint32_t>(samplesPerSec, p + 4);
    qToLittleEndian<std::uint32_t>(avgBytesPerSec, p + 8);
    qToLittleEndian<std::uint16_t>(blockAlign, p + 12);
    qToLittleEndian<std::uint16_t>(bitsPerSample, p + 14);
    qToLittleEndian<std::uint16_t>(extraSize, p + 16);
    return out;
}

WaveFormat MakePCMFormat(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits)
{
    WaveFormat f;
    f.formatTag = WaveFormat::PcmTag;
    f.channels = channels;
    f.samplesPerSec = sampleRate;
    f.bitsPerSample = bits;
    // std::nearbyint rounds halves to even in the default rounding mode.
    const double blockAlign = std::nearbyint(double(bits) / 8.0 * channels);
    const double byteRate = blockAlign * double(sampleRate);
    // The range check is done in double before narrowing; if either value fails, both fields keep
    // their default 0, e.g. 64 bits over 65,535 channels gives 524,280, too wide for the alignment
    // field.
    if (blockAlign <= double(std::numeric_limits<std::uint16_t>::max())
        && byteRate <= double(std::numeric_limits<std::uint32_t>::max())) {
        f.blockAlign = std::uint16_t(blockAlign);
        f.avgBytesPerSec = std::uint32_t(byteRate);
    }
    f.extraSize = 0;
    return f;
}

bool isPlayableFormat(const WaveFormat& format)
{
    // The width must match one entry exactly, so 12 bits is refused; the byte-rate limit, 768,000
    // × 8 × 8 = 49,152,000, still fits in 32 bits.
    static constexpr std::uint16_t widths[] = {0, 2, 3, 4, 5, 8, 16, 20, 24, 32, 64};
    return format.channels >= 1 && format.channels <= MaxPlayableChannels && format.samplesPerSec >= MinPlayableRate
           && format.samplesPerSec <= MaxPlayableRate && format.avgBytesPerSec <= MaxPlayableByteRate
           && std::find(std::begin(widths), std::end(widths), format.bitsPerSample) != std::end(widths);
}

} // namespace aurivo
