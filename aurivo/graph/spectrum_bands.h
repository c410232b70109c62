#pragma once

#include "aurivo/graph/cls_fourier.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace aurivo {

// The bar spectrum of the graph: each display the bars fall by a fixed step and rise
// to the level of their band of the newest block, so they sink slowly in quiet
// passages. Also gives the level the meter reports.
class SpectrumBands
{
public:
    static constexpr int BlockSamples = 1024;
    static constexpr double FallPerDisplay = 0.07;

    // Takes one block of BlockSamples samples and updates `bands` peaks (0 … 1).
    void update(const std::int16_t* samples, int bands);
    const std::vector<double>& peaks() const { return peaks_; }
    // 0 … 100 from the first nine bands.
    std::int32_t meter() const { return meter_; }

private:
    std::unique_ptr<clsFourier> fourier_;
    std::vector<double> peaks_;
    std::int32_t meter_ = 0;
};

} // namespace aurivo
