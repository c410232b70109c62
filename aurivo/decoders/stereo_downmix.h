#pragma once

#include <cstdint>
#include <memory>

struct AVChannelLayout;
struct SwrContext;

namespace aurivo {

// The speakers of a file of 1 to 8 channels, as FFmpeg's channel mask, in the order
// WAVE, FLAC and libsndfile interleave them (mono, stereo, 3.0, quad, 5.0, 5.1, 6.1,
// 7.1); 0 for any other count.
std::uint64_t defaultSpeakerMask(int channels);

// Sets `layout` to the speakers the source's channels are played on (see
// playedChannels): mono stays mono, everything else becomes stereo.
void playedLayout(int sourceChannels, AVChannelLayout* layout);

// One side of a resampler: its speakers, sample format (AVSampleFormat) and rate.
struct ResamplerSide
{
    const AVChannelLayout* layout;
    int format;
    int rate;
};

// A resampler (ready, or null when FFmpeg refuses the sides) that mixes more channels
// down with the standard coefficients: centre and surrounds at -3 dB, the LFE channel
// left out, and the whole scaled so that no sum of full-scale channels can clip. Every
// path that plays a file makes its resampler here, so a 5.1 file sounds the same
// through each.
SwrContext* openResampler(const ResamplerSide& out, const ResamplerSide& in);

// Interleaved integer PCM of more than two channels mixed down to stereo, in place of
// the decoders that hand such PCM out as it is (WAVE and libsndfile files).
class StereoDownmix
{
public:
    // `bytesPerSample` 1 (unsigned 8-bit) or 2 (signed 16-bit, little-endian); a
    // `speakerMask` of 0 or one that does not name `channels` speakers takes the
    // default for the count. Nothing when there is nothing to mix down or no layout.
    static std::unique_ptr<StereoDownmix> create(int channels, std::uint64_t speakerMask, int bytesPerSample);
    ~StereoDownmix();
    StereoDownmix(const StereoDownmix&) = delete;
    StereoDownmix& operator=(const StereoDownmix&) = delete;

    int sourceChannels() const { return channels_; }
    // Mixes `frames` frames of `in` into `out`, which holds frames × 2 samples.
    void mix(const std::uint8_t* in, int frames, std::uint8_t* out);

private:
    StereoDownmix(SwrContext* resampler, int channels) : resampler_(resampler), channels_(channels) {}

    SwrContext* resampler_;
    int channels_;
};

} // namespace aurivo
