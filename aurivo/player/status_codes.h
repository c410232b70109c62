#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Status codes the player control returns and ErrorTextOut explains.
enum PlayerStatus : std::int32_t {
    PlayerOk = 0,
    PlayerAlreadyPlaying = -201,
    PlayerAlreadyRecording = -202,
    PlayerNotAudioFile = -102,
    PlayerErrorOpeningFile = -101,
};

// OpenAudioFile's results.
enum OpenStatus : std::int32_t {
    OpenOk = 0,
    OpenFileMissing = 1,
    OpenFormatNotSupported = 2,
    OpenDecoderFailed = 3,
};

} // namespace aurivo
AURIVO_PUBLIC_END
