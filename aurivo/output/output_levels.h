#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// What an output device has just played: the peak and the RMS of its last window of
// about 50 ms, as linear sample values (1.0 = full scale). `windows` counts the
// windows measured since the device opened, so a reader can tell a silent device from
// one that has stopped calling back.
struct OutputLevels
{
    float peak = 0;
    float rms = 0;
    std::uint64_t windows = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
