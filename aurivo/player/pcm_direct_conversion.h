#pragma once

#include "aurivo/player/sample_conversion.h"

#include <memory>

namespace aurivo {

class StereoDownmix;

// Plain integer PCM of 1 to 4 bytes per sample to 8-bit (unsigned) or 16-bit
// (signed) PCM: the top bits of each sample are kept, as every player does. More than
// two channels are mixed down to stereo.
class PcmDirectConversion final : public SampleConversion
{
public:
    // nullptr when the source is not integer PCM this can read. `speakerMask` names the
    // source's speakers (0: the usual ones for its channel count).
    static std::unique_ptr<PcmDirectConversion> create(const WaveFormat& source, int outputBits,
                                                       std::uint64_t speakerMask = 0);
    ~PcmDirectConversion() override;

    int sourceBytesFor(int outputBytes) const override;
    int convert(const std::uint8_t* source, int bytes, bool last, std::vector<std::uint8_t>& output) override;

private:
    PcmDirectConversion(int channels, int containerBytes, int outputBits, std::unique_ptr<StereoDownmix> downmix);
    // Writes `samples` samples of the output width to `out`.
    void convertSamples(const std::uint8_t* source, int samples, std::uint8_t* out) const;

    int channels_;
    int outputChannels_;
    int containerBytes_;
    int outputBits_;
    std::unique_ptr<StereoDownmix> downmix_;
    std::vector<std::uint8_t> unmixed_;  // all channels, before the downmix
};

} // namespace aurivo
