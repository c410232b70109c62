#pragma once

#include <QString>

#include <complex>
#include <stdexcept>
#include <vector>

namespace aurivo {

// A failure of the transform's members, with the number and text the host sees.
class FourierError : public std::runtime_error
{
public:
    FourierError(int number, const QString& text) : std::runtime_error(text.toStdString()), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// Radix-2 fast Fourier transform of a block whose size is a power of two, with an
// optional Blackman window applied to the samples as they are written. Indexes run
// from 1; the transform is worked out when an output is first read after an input
// changed.
class clsFourier
{
public:
    static constexpr int IndexError = 381;
    static constexpr int SizeError = 5;

    int NumberOfSamples() const { return int(input_.size()); }
    // Throws FourierError unless `count` is a positive power of two.
    void setNumberOfSamples(int count);
    bool WithTimeWindow() const { return window_; }
    void setWithTimeWindow(bool on) { window_ = on; }

    void RealIn(int index, double value);
    void ImagIn(int index, double value);
    double RealOut(int index);
    double ImagOut(int index);
    // The magnitude of output `index`.
    double ComplexOut(int index);
    // Milliseconds the last transform took.
    double Timing() const { return timingMs_; }

private:
    std::size_t checked(int index) const;
    double windowed(std::size_t k, double value) const;
    const std::complex<double>& output(int index);
    void transform();

    std::vector<std::complex<double>> input_;
    std::vector<std::complex<double>> output_;
    bool window_ = false;
    bool stale_ = true;
    double timingMs_ = 0;
};

} // namespace aurivo
