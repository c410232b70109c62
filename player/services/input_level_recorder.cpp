/*
 * Opens a mono input stream whose audio callback turns float samples into 16-bit values and pushes
 * them into a single-producer single-consumer ring. The polling thread then takes whole blocks out
 * of that ring, keeping only the newest one.
 */
#include "player/services/input_level_recorder.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

InputLevelRecorder::InputLevelRecorder() = default;

InputLevelRecorder::~InputLevelRecorder()
{
    close();
}

bool InputLevelRecorder::open(aurivo::AudioBackend& backend, int deviceIndex, QString* error)
{
    close();
    // What the previous recording left is no part of this one.
    ring_.skip(ring_.readable());
    aurivo::StreamFormat format;
    format.sampleRate = kSampleRate;
    format.channels = 1;
    format.framesPerBuffer = kBlockSamples;
    auto* ring = &ring_;
    // The callback captures only the ring's address and the channel count, and reads every
    // channels-th sample of the interleaved input.
    auto callback = [ring, channels = format.channels](const float* in, int frames) {
        // Converted a few samples at a time on the stack: nothing is allocated here.
        std::int16_t converted[64];
        int done = 0;
        while (done < frames) {
            const int count = std::min<int>(64, frames - done);
            for (int i = 0; i < count; ++i) {
                // Clamping comes before scaling, so 1.0 becomes 32767 and a 0.5 sample (16383.5)
                // rounds to 16384.
                const float sample = std::clamp(in[std::size_t(done + i) * std::size_t(channels)], -1.0f, 1.0f);
                converted[i] = std::int16_t(std::lround(sample * 32767.0f));
            }
            ring->write(converted, std::size_t(count));
            done += count;
        }
    };
    // Stream errors reported later are ignored; only an open failure fills `error`.
    auto stream = backend.openInput(deviceIndex, format, callback, [](const QString&) {}, error);
    if (!stream)
        return false;
    // When start fails, the unstarted stream is destroyed here and isOpen stays false.
    if (!stream->start(error))
        return false;
    stream_ = std::move(stream);
    return true;
}

void InputLevelRecorder::close()
{
    if (stream_) {
        stream_->stop();
        stream_.reset();
    }
}

bool InputLevelRecorder::takeLatestBlock(Block& block)
{
    const std::size_t blocks = ring_.readable() / kBlockSamples;
    if (blocks == 0)
        return false;
    // With 1300 samples readable there are 2 whole blocks. The first 512 are skipped, the next 512
    // are copied out, and the 276 left wait for the next call.
    ring_.skip((blocks - 1) * kBlockSamples);
    for (std::size_t i = 0; i < kBlockSamples; ++i)
        block[i] = ring_.peek(i);
    ring_.skip(kBlockSamples);
    return true;
}

} // namespace zarvo
