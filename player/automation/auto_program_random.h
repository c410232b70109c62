#pragma once

#include <QtGlobal>

#include <random>

namespace zarvo {

// The auto program's draws. Seeded from the clock by the station, so runs differ;
// tests seed it to replay one sequence.
class AutoProgramRandom
{
public:
    explicit AutoProgramRandom(quint64 seed) : engine_(seed) {}

    void seed(quint64 value) { engine_.seed(value); }
    // A whole number from 0 to n - 1, each as likely; n must be above 0.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937_64 engine_;
};

} // namespace zarvo
