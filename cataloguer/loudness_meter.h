#pragma once

#include "loudness_measurement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarvo::cataloguer {

// Measures interleaved float samples fed in order: integrated loudness and true peak
// after BS.1770 (through libebur128), and the start-next point, the last moment at
// which the momentary loudness (400 ms windows) is still within `cueNextDb` of the
// integrated loudness. A window's loudness is placed at its centre; past the end of
// the sound the windows see silence, so a cold ending gives a start-next point at the
// very end and trailing silence is never played out.
class LoudnessMeter
{
public:
    static constexpr double kWindowSeconds = 0.4;
    static constexpr double kStepSeconds = 0.01;

    LoudnessMeter(int sampleRate, int channels, double cueNextDb);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    // False when the rate or channel count cannot be measured.
    bool isValid() const { return state_ != nullptr; }

    void add(const float* samples, std::int64_t frames);
    // Ends the sound and gives the figures; call it once.
    LoudnessMeasurement finish();

private:
    void feed(const float* samples, std::int64_t frames);

    struct State;  // libebur128's, whose type cannot be declared ahead
    std::unique_ptr<State> state_;
    int channels_ = 0;
    int sampleRate_ = 0;
    double cueNextDb_ = 0;
    std::int64_t stepFrames_ = 0;
    std::int64_t frames_ = 0;          // fed so far, trailing silence included
    std::int64_t untilStep_ = 0;       // frames left before the next momentary reading
    std::vector<float> momentary_;     // one reading per step, the first after one step
};

} // namespace zarvo::cataloguer
