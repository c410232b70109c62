#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A minute/second/frame address (75 frames a second) as a block number: block 0 is
// 00:02:00, behind the two-second lead-in. Addresses from minute 90 on are the
// negative blocks of the lead-in wrapped around (450150 = 100 minutes less the
// lead-in), as drives report them.
constexpr std::int32_t MsfToLba(std::int32_t minutes, std::int32_t seconds, std::int32_t frames)
{
    const std::int32_t blocks = minutes * 4500 + seconds * 75 + frames;
    return minutes >= 90 ? blocks - 450150 : blocks - 150;
}

// Audio sectors are 1/75 s of 44.1 kHz 16-bit stereo.
inline constexpr int CdSectorBytes = 2352;
inline constexpr int CdSectorsPerSecond = 75;
inline constexpr int CdBytesPerSecond = CdSectorBytes * CdSectorsPerSecond;  // 176400

} // namespace aurivo
AURIVO_PUBLIC_END
