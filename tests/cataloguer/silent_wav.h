#pragma once

#include "pcm_wav.h"

// A mono 16-bit PCM WAV file of silence, `seconds` long at `rate` samples per second.
inline QByteArray silentWav(double seconds, quint32 rate = 8000)
{
    return pcmWav(rate, 1, std::vector<qint16>(static_cast<size_t>(seconds * rate), 0));
}
