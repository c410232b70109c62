#include "aurivo/graph/spectrum_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace aurivo {

namespace {

constexpr int Bins = SpectrumBands::BlockSamples / 2 + 1;
// A bin at this share of full scale already shows as a full bar.
constexpr double FullBar = 0.1;

} // namespace

void SpectrumBands::update(const std::int16_t* samples, int bands)
{
    if (!fourier_) {
        fourier_ = std::make_unique<clsFourier>();
        fourier_->setNumberOfSamples(BlockSamples);
        fourier_->setWithTimeWindow(true);
    }
    for (int i = 0; i < BlockSamples; ++i)
        fourier_->RealIn(i + 1, samples[i]);

    if (int(peaks_.size()) != bands)
        peaks_.resize(std::size_t(std::max(bands, 0)), 0.0);
    for (double& peak : peaks_)
        peak = std::max(0.0, peak - FallPerDisplay);

    std::array<double, Bins> level{};
    for (int bin = 0; bin < Bins; ++bin)
        level[std::size_t(bin)] = std::min(fourier_->ComplexOut(bin + 1) / 256.0 / 32767.0, FullBar) / FullBar;

    // Higher bands gather more energy from the bins below them: the sum runs on, and a
    // raised-cosine weight keeps the middle of the range from crowding the top.
    double sum = 0;
    for (int b = 0; b < bands; ++b) {
        for (int bin = 4 * b + 1; bin <= 4 * b + 4 && bin < Bins; ++bin)
            sum += level[std::size_t(bin)];
        const double w = (1.0 - std::cos(2.0 * std::numbers::pi * (b + 3) / (bands + 3))) / 2.0;
        sum *= (1.0 + w) / 3.0;
        double& peak = peaks_[std::size_t(b)];
        peak = std::max(peak, sum);
        if (peak >= 1.0)
            peak = 1.0;
    }

    double total = 0;
    for (int b = 0; b < std::min(bands, 9); ++b)
        total = std::nearbyint(total + peaks_[std::size_t(b)] * 100.0);
    meter_ = std::int32_t(std::nearbyint(total / 9.0));
}

} // namespace aurivo
