#pragma once

#include "aurivo/decoders/decoder_list.h"
#include "aurivo/player/c_pcm.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zarvo {

// One audio file decoded to float samples at its own rate and channel count: the
// decoder is picked by extension as the player control picks it, and Aurivo's
// converter turns whatever the decoder hands out into 16-bit PCM. Used from one
// thread at a time.
class DeckSource
{
public:
    DeckSource() = default;
    ~DeckSource();
    DeckSource(const DeckSource&) = delete;
    DeckSource& operator=(const DeckSource&) = delete;

    // False (and closed) when no decoder or conversion takes the file.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return decoder_ != nullptr; }
    double lengthSeconds() const { return lengthSeconds_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Moves to a moment; false when it lies at or past the end.
    bool seek(double seconds);
    // Fills up to `frames` frames (interleaved); fewer only at the end (atEnd()).
    int read(float* out, int frames);
    bool atEnd() const { return atEnd_; }

private:
    aurivo::DecoderList decoders_;
    aurivo::cSoundSTRM* decoder_ = nullptr;
    aurivo::cPCM converter_;
    double lengthSeconds_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool atEnd_ = false;
    std::vector<std::int16_t> pcm_;
};

} // namespace zarvo
