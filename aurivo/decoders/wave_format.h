#pragma once

#include <QByteArray>

#include <cstdint>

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
// even), the byte rate follows from it, no extra bytes.
WaveFormat MakePCMFormat(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits);

} // namespace aurivo
