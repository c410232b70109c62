/*
 * Wraps libebur128 to measure integrated loudness and true peak of interleaved float audio, and to
 * find where the next track should start. add() feeds frames in chunks cut at every step boundary,
 * recording one momentary loudness per step. finish() reads the totals, pads one window of
 * silence, then scans the momentary values from the end for the last one within cueNextDb of the
 * integrated loudness. Without a meter, add() is ignored and finish() returns a default
 * measurement.
 */
#include "loudness_meter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>

namespace zarvo::cataloguer {

struct LoudnessMeter::State
{
    explicit State(ebur128_state* s) : meter(s) {}
    ~State() { ebur128_destroy(&meter); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ebur128_state* meter;
};

// An out-of-range rate or channel count, or a failed init, leaves state_ null, which add and
// finish check.
LoudnessMeter::LoudnessMeter(int sampleRate, int channels, double cueNextDb)
    : channels_(channels), sampleRate_(sampleRate), cueNextDb_(cueNextDb)
{
    // libebur128 takes at most 64 channels and rates up to 2.8 MHz.
    if (sampleRate < 8 || sampleRate > 2822400 || channels < 1 || channels > 64)
        return;
    ebur128_state* meter = ebur128_init(unsigned(channels), static_cast<unsigned long>(sampleRate),
                                        EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!meter)
        return;
    state_ = std::make_unique<State>(meter);
    // The step length is kStepSeconds times the rate, rounded, and never 0, so feed always moves
    // forward.
    stepFrames_ = std::max<std::int64_t>(1, std::llround(kStepSeconds * sampleRate));
    untilStep_ = stepFrames_;
}

LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::feed(const float* samples, std::int64_t frames)
{
    while (frames > 0) {
        // Chunks never cross a step boundary, so momentary loudness is read exactly every
        // stepFrames_ frames.
        const std::int64_t part = std::min(frames, untilStep_);
        ebur128_add_frames_float(state_->meter, samples, std::size_t(part));
        // Samples are interleaved, so part frames span part * channels_ floats.
        samples += part * channels_;
        frames -= part;
        frames_ += part;
        untilStep_ -= part;
        if (untilStep_ == 0) {
            double loudness = -HUGE_VAL;
            ebur128_loudness_momentary(state_->meter, &loudness);
            momentary_.push_back(float(loudness));
            untilStep_ = stepFrames_;
        }
    }
}

void LoudnessMeter::add(const float* samples, std::int64_t frames)
{
    if (state_ && frames > 0)
        feed(samples, frames);
}

LoudnessMeasurement LoudnessMeter::finish()
{
    LoudnessMeasurement result;
    if (!state_)
        return result;
    // Taken before the silence padding below, which also adds to frames_ through feed.
    const std::int64_t soundFrames = frames_;
    result.seconds = double(soundFrames) / sampleRate_;
    double integrated = -HUGE_VAL;
    if (ebur128_loudness_global(state_->meter, &integrated) == EBUR128_SUCCESS)
        result.integratedLufs = integrated;
    for (int channel = 0; channel < channels_; ++channel) {
        double peak = 0;
        // The peak is a linear ratio, so 0.5 gives about -6.0 dBTP. A zero peak is skipped,
        // leaving -inf.
        if (ebur128_true_peak(state_->meter, unsigned(channel), &peak) == EBUR128_SUCCESS && peak > 0)
            result.truePeakDbtp = std::max(result.truePeakDbtp, 20 * std::log10(peak));
    }
    if (!result.hasLoudness())
        return result;

    // Silence after the end lets the last windows slide off the sound; it is fed after
    // the integrated loudness was taken, so it never lowers that.
    const std::int64_t window = std::llround(kWindowSeconds * sampleRate_);
    // The buffer holds at most 4096 frames of silence and is reused until the whole window has
    // been fed.
    std::vector<float> silence(std::size_t(std::min<std::int64_t>(window, 4096)) * std::size_t(channels_), 0.0f);
    for (std::int64_t left = window; left > 0;) {
        const std::int64_t part = std::min<std::int64_t>(left, std::int64_t(silence.size()) / channels_);
        feed(silence.data(), part);
        left -= part;
    }

    // For example, integrated -14 LUFS with cueNextDb 20 gives a threshold of -34, and the last
    // step at or above -34 decides.
    const double threshold = result.integratedLufs - cueNextDb_;
    // Steps are scanned from the end backward. If none reaches the threshold, startNextSeconds
    // stays 0.
    for (std::size_t i = momentary_.size(); i-- > 0;) {
        if (momentary_[i] < threshold)
            continue;
        // Step i ends after i+1 step lengths. The middle of its window, clamped to the sound's
        // length, is taken as the start-next point.
        const double windowEnd = double(std::int64_t(i + 1) * stepFrames_) / sampleRate_;
        const double moment = std::clamp(windowEnd - kWindowSeconds / 2, 0.0, result.seconds);
        result.startNextSeconds = result.seconds - moment;
        break;
    }
    return result;
}

} // namespace zarvo::cataloguer
