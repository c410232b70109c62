/*
 * Holds the complex input block, applying the optional Blackman window as each real or imaginary
 * part is written, and computes the transform lazily. Every input write and every resize sets
 * stale_; the first output read after that runs the radix-2 transform into output_ and clears it.
 * The index check comes before the transform, so a bad index throws without computing anything.
 */
#include "aurivo/graph/cls_fourier.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace aurivo {

void clsFourier::setNumberOfSamples(int count)
{
    // count & (count - 1) clears the lowest set bit, so it is zero only for powers of two: 1024 &
    // 1023 is 0, but 1000 & 999 is not. Resizing zeroes both blocks.
    if (count <= 0 || (count & (count - 1)) != 0)
        throw FourierError(SizeError, QStringLiteral("Number of samples must be a positive value of the form 2 ^ n"));
    input_.assign(std::size_t(count), {});
    output_.assign(std::size_t(count), {});
    stale_ = true;
}

std::size_t clsFourier::checked(int index) const
{
    if (index < 1 || index > NumberOfSamples())
        throw FourierError(IndexError, QStringLiteral("Index out of range or number of samples unknown"));
    // Indexes 1 to N map to 0 to N-1; before a size is set N is 0, so every index throws.
    return std::size_t(index - 1);
}

double clsFourier::windowed(std::size_t k, double value) const
{
    if (!window_)
        return value;
    const double phase = 2.0 * std::numbers::pi * double(k) / double(input_.size());
    // Blackman weights: 0.42 - 0.5 + 0.08 = 0 at k = 0 and 0.42 + 0.5 + 0.08 = 1 at k = N/2. The
    // weight is applied on writing, so changing WithTimeWindow later does not alter values already
    // stored.
    return value * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase));
}

void clsFourier::RealIn(int index, double value)
{
    const std::size_t k = checked(index);
    input_[k].real(windowed(k, value));
    stale_ = true;
}

void clsFourier::ImagIn(int index, double value)
{
    const std::size_t k = checked(index);
    input_[k].imag(windowed(k, value));
    stale_ = true;
}

const std::complex<double>& clsFourier::output(int index)
{
    const std::size_t k = checked(index);
    if (stale_)
        transform();
    return output_[k];
}

double clsFourier::RealOut(int index)
{
    return output(index).real();
}

double clsFourier::ImagOut(int index)
{
    return output(index).imag();
}

double clsFourier::ComplexOut(int index)
{
    return std::abs(output(index));
}

void clsFourier::transform()
{
    const auto started = std::chrono::steady_clock::now();
    const std::size_t n = input_.size();
    // Decimation in time: the input in bit-reversed order, then butterflies of
    // growing span.
    for (std::size_t i = 0, j = 0; i < n; ++i) {
        output_[j] = input_[i];
        // Steps j to the bit-reversed value of the next i by adding one from the top bit down,
        // clearing set bits as a carry; with n = 8, i 1 gives j 4, and i 3 gives j 6.
        std::size_t bit = n >> 1;
        while (bit != 0 && (j & bit) != 0) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
    for (std::size_t span = 2; span <= n; span <<= 1) {
        // The twiddle factor for this span is e^(-2πi/span), advanced by repeated multiplication
        // with `step` from 1 in each group.
        const double angle = -2.0 * std::numbers::pi / double(span);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += span) {
            std::complex<double> twiddle(1.0, 0.0);
            for (std::size_t k = 0; k < span / 2; ++k) {
                // The lower half is written from the old upper value before the upper one is
                // updated, so the two statements cannot swap places.
                const std::complex<double> odd = twiddle * output_[start + k + span / 2];
                output_[start + k + span / 2] = output_[start + k] - odd;
                output_[start + k] += odd;
                twiddle *= step;
            }
        }
    }
    stale_ = false;
    // The time covers both the reordering and the butterflies.
    timingMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

} // namespace aurivo
