#pragma once

#include "aurivo/aurivo_export.h"

#include <QByteArray>

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The fixed 18-byte part of a wave format description, as a record.
struct WaveFormat
{
    static constexpr int FixedSize = 18;
    static constexpr std::uint16_t PcmTag = 1;

    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    // Reads the record from its little-endian layout; missing bytes read as zero.
    static WaveFormat fromBytes(const std::uint8_t* bytes, int size);
    // The 18-byte little-endian layout.
    QByteArray toBytes() const;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// A plain PCM description: block alignment is bits / 8 * channels rounded (halves to
// even), the byte rate follows from it, no extra bytes. Figures whose block alignment
// or byte rate do not fit their fields give both as 0, which no converter takes.
WaveFormat MakePCMFormat(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits);

// The limits of what any output device plays. A file's header decides how much the
// converter allocates, so a format outside them is refused before anything is set up.
inline constexpr std::uint32_t MinPlayableRate = 1000;
inline constexpr std::uint32_t MaxPlayableRate = 768000;
inline constexpr std::uint16_t MaxPlayableChannels = 8;
// Bytes per second of the widest source taken: 64-bit samples at the top rate.
inline constexpr std::uint32_t MaxPlayableByteRate = MaxPlayableRate * MaxPlayableChannels * 8;

// Whether a source format is within those limits: 1 to 8 channels, 1,000 to 768,000
// samples per second, a byte rate no larger than 64-bit samples make, and a listed
// width (0 leaves it to the codec; 2 to 5 are ADPCM codes; then 8, 16, 20, 24, 32 and
// 64 bits).
bool isPlayableFormat(const WaveFormat& format);

} // namespace aurivo
AURIVO_PUBLIC_END
