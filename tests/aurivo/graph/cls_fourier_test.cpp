// The transform against a plain discrete Fourier transform, with and without the
// window, and its errors.
#include "aurivo/graph/cls_fourier.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <random>

using namespace aurivo;

namespace {

// Reference transform computed straight from the definition, out[k] = Σ x[j]·e^(−2πi·k·j/n), in
// O(n²). An input of one sample comes back unchanged.
std::vector<std::complex<double>> plainDft(const std::vector<std::complex<double>>& x)
{
    const std::size_t n = x.size();
    std::vector<std::complex<double>> out(n);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = 0; j < n; ++j)
            out[k] += x[j] * std::polar(1.0, -2.0 * std::numbers::pi * double(k * j) / double(n));
    return out;
}

TEST(ClsFourier, MatchesThePlainTransform)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    // Sizes run from the trivial 1 up to 64, each once without and once with the window, and each
    // on a fresh clsFourier.
    for (const int n : {1, 2, 16, 64}) {
        for (const bool window : {false, true}) {
            clsFourier fourier;
            fourier.setNumberOfSamples(n);
            fourier.setWithTimeWindow(window);
            std::vector<std::complex<double>> x(std::size_t(n), 0.0);
            for (int k = 0; k < n; ++k) {
                const double re = value(random), im = value(random);
                // Indices of RealIn, ImagIn and the outputs start at 1, so sample k goes to index
                // k + 1.
                fourier.RealIn(k + 1, re);
                fourier.ImagIn(k + 1, im);
                const double phase = 2.0 * std::numbers::pi * k / n;
                // Blackman window applied to both parts before the reference transform. At k = 0
                // it is 0.42 − 0.5 + 0.08 = 0, so the first sample vanishes when the window is on.
                const double w = window ? 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase) : 1.0;
                x[std::size_t(k)] = {re * w, im * w};
            }
            const auto expected = plainDft(x);
            for (int k = 0; k < n; ++k) {
                const auto& e = expected[std::size_t(k)];
                // The tolerance is 1e-6 against values up to ±1000 summed over as many as 64
                // samples. The message names size, window flag and bin.
                EXPECT_NEAR(fourier.RealOut(k + 1), e.real(), 1e-6) << n << " " << window << " " << k;
                EXPECT_NEAR(fourier.ImagOut(k + 1), e.imag(), 1e-6);
                // ComplexOut is checked against the magnitude |X[k]|.
                EXPECT_NEAR(fourier.ComplexOut(k + 1), std::abs(e), 1e-6);
            }
            EXPECT_GE(fourier.Timing(), 0.0);
        }
    }
}

TEST(ClsFourier, NewInputGivesANewTransform)
{
    clsFourier fourier;
    fourier.setNumberOfSamples(4);
    fourier.RealIn(1, 1);
    // With no window set, x = [1,0,0,0] transforms to 1 in every bin, so index 3 (k = 2) has
    // magnitude 1.
    EXPECT_DOUBLE_EQ(fourier.ComplexOut(3), 1.0);
    fourier.RealIn(2, 1);
    // With x = [1,1,0,0], bin k = 2 is 1 + e^(−iπ) = 0. Reading 0 shows the second input reached
    // the transform instead of a result kept from the first read.
    EXPECT_NEAR(fourier.ComplexOut(3), 0.0, 1e-12);  // 1 - 1 at half the rate
}

// Passes only on a FourierError with this number and exactly this text. A normal return is
// recorded as a failure, and an exception of another type escapes the helper and fails the test.
void expectError(const std::function<void()>& call, int number, const char* text)
{
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const FourierError& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_STREQ(e.what(), text);
    }
}

TEST(ClsFourier, Errors)
{
    const char* sizeText = "Number of samples must be a positive value of the form 2 ^ n";
    const char* indexText = "Index out of range or number of samples unknown";
    // 1000 and 3 are positive but not powers of two; 0 and −4 are not positive.
    for (const int n : {1000, 0, -4, 3})
        expectError([n] { clsFourier().setNumberOfSamples(n); }, clsFourier::SizeError, sizeText);
    clsFourier fourier;
    // Before any size is set, every index is out of range and raises 381.
    expectError([&] { fourier.RealIn(1, 0); }, 381, indexText);  // size unknown yet
    fourier.setNumberOfSamples(1024);
    // With 1024 samples the valid indices are 1..1024. The calls below use 1025, 0 and −1, just
    // outside each end, and 1024 must not throw.
    expectError([&] { fourier.RealOut(1025); }, 381, indexText);
    expectError([&] { fourier.ImagOut(0); }, 381, indexText);
    expectError([&] { fourier.ComplexOut(-1); }, 381, indexText);
    expectError([&] { fourier.ImagIn(1025, 0); }, 381, indexText);
    EXPECT_NO_THROW(fourier.RealOut(1024));
}

} // namespace
