#pragma once

#include "aurivo/player/sample_conversion.h"

#include <memory>

namespace aurivo {

// Plain integer PCM of 1 to 4 bytes per sample to 8-bit (unsigned) or 16-bit
// (signed) PCM: the top bits of each sample are kept, as every player does.
class PcmDirectConversion final : public SampleConversion
{
public:
    // nullptr when the source is not integer PCM this can read.
    static std::unique_ptr<PcmDirectConversion> create(const WaveFormat& source, int outputBits);

    int sourceBytesFor(int outputBytes) const override;
    int convert(const std::uint8_t* source, int bytes, bool last, std::vector<std::uint8_t>& output) override;

private:
    PcmDirectConversion(int channels, int containerBytes, int outputBits);

    int channels_;
    int containerBytes_;
    int outputBits_;
};

} // namespace aurivo
