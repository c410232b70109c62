#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// One track descriptor of a table of contents, as READ TOC (format 0, block
// addresses) returns it in 8 bytes: reserved, ADR and control, track number,
// reserved, start block big-endian.
class cTOCTrack
{
public:
    static constexpr int DescriptorBytes = 8;
    static constexpr std::uint8_t LeadOutTrack = 0xAA;
    // Control bit set on data tracks.
    static constexpr std::uint8_t DataTrackFlag = 0x04;

    cTOCTrack() = default;
    cTOCTrack(std::uint8_t trackNumber, std::int32_t startLba, std::uint8_t adr = 1, std::uint8_t ctl = 0)
        : TrackNumber(trackNumber), StartLBA(startLba), ADR(adr), CTL(ctl)
    {
    }

    static cTOCTrack fromDescriptor(const std::uint8_t* bytes)
    {
        const auto start = std::int32_t(std::uint32_t(bytes[4]) << 24 | std::uint32_t(bytes[5]) << 16
                                        | std::uint32_t(bytes[6]) << 8 | std::uint32_t(bytes[7]));
        return cTOCTrack(bytes[2], start, std::uint8_t(bytes[1] >> 4), std::uint8_t(bytes[1] & 0x0F));
    }

    bool isAudio() const { return (CTL & DataTrackFlag) == 0; }

    std::uint8_t TrackNumber = 0;
    std::int32_t StartLBA = 0;
    std::uint8_t ADR = 0;
    std::uint8_t CTL = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
