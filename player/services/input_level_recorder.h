#pragma once

#include "aurivo/output/audio_backend.h"
#include "aurivo/output/spsc_ring.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace zarvo {

// Records one sound-card input as 16-bit mono at 11025 samples per second in blocks
// of 512 samples (about 46 ms). The audio thread only converts and queues samples;
// the window thread takes the latest whole block when it polls.
class InputLevelRecorder
{
public:
    static constexpr int kSampleRate = 11025;
    static constexpr int kBlockSamples = 512;
    using Block = std::array<std::int16_t, kBlockSamples>;

    InputLevelRecorder();
    ~InputLevelRecorder();

    // Opens and starts input `deviceIndex` of `backend`; false with `error` filled
    // when the device cannot record.
    bool open(aurivo::AudioBackend& backend, int deviceIndex, QString* error);
    void close();
    bool isOpen() const { return stream_ != nullptr; }

    // The newest whole block recorded since the last call, dropping older ones; false
    // when no whole block has come in yet.
    bool takeLatestBlock(Block& block);
    // Whether a whole block is waiting.
    bool blockReady() const { return ring_.readable() >= kBlockSamples; }

private:
    // Room for about three quarters of a second: a tick that comes late loses nothing
    // it would use, and older blocks are dropped anyway.
    aurivo::SpscRing<std::int16_t> ring_{kBlockSamples * 16};
    std::unique_ptr<aurivo::AudioStream> stream_;
};

} // namespace zarvo
