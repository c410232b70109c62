#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Status codes of the decoder stream operations.
enum StreamStatus : std::int32_t {
    StreamOk = 0,
    StreamNotOpen = 1,       // Read without an open source; OpenSource failure
    StreamOutOfRange = 3,    // SeekTo value outside the data
    StreamEndOfData = 5,     // the read reached the end of the data
};

// How SeekTo reads its value.
enum SeekMode : std::int32_t {
    SeekPercent = 0,  // 0..100 of the data
    SeekSeconds = 1,  // seconds from the start
};

} // namespace aurivo
AURIVO_PUBLIC_END
