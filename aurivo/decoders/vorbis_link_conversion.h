#pragma once

#include <cstdint>
#include <vector>

struct SwrContext;

namespace aurivo {

// A chained Ogg Vorbis file is played in the shape of its first link. A later link of
// another rate or channel count, and any link of more than two channels, goes through
// here: its 16-bit samples (in Vorbis channel order) are put in speaker order, mixed
// down to the output channels and resampled to the output rate.
class VorbisLinkConversion
{
public:
    static constexpr int MaxChannels = 8;  // the layouts Vorbis names

    // Output: 16-bit interleaved at `outputRate`, `outputChannels` (1 or 2).
    VorbisLinkConversion(int outputRate, int outputChannels);
    ~VorbisLinkConversion();
    VorbisLinkConversion(const VorbisLinkConversion&) = delete;
    VorbisLinkConversion& operator=(const VorbisLinkConversion&) = delete;

    // Whether a link of this shape is already in the output's.
    bool passesThrough(int rate, int channels) const;
    // Whether samples of an earlier link are still held back by the resampler.
    bool holdsSamples() const { return resampler_ != nullptr; }

    // Appends the output for `frames` frames of a link's samples (16-bit little-endian,
    // at any address) to `out`. False for a link of more than MaxChannels channels or one
    // that cannot be converted.
    bool convert(const std::uint8_t* samples, int frames, int rate, int channels, std::vector<std::uint8_t>& out);
    // Appends what the resampler still holds and lets it go (at a change of link and
    // at the end of the file).
    void drain(std::vector<std::uint8_t>& out);
    // Forgets what is held (after a seek).
    void reset();

private:
    bool prepare(int rate, int channels);
    void append(const std::uint8_t** in, int frames, std::vector<std::uint8_t>& out);

    int outputRate_;
    int outputChannels_;
    SwrContext* resampler_ = nullptr;
    int inputRate_ = 0;
    int inputChannels_ = 0;
    std::vector<std::int16_t> ordered_;
};

} // namespace aurivo
