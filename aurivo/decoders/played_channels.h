#pragma once

#include "aurivo/aurivo_export.h"

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The channels a source is played with: the players and the output devices take mono
// and stereo, so a file of more channels is mixed down to stereo.
constexpr int playedChannels(int channels)
{
    return channels > 2 ? 2 : channels;
}

} // namespace aurivo
AURIVO_PUBLIC_END
