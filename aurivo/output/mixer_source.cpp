/*
 * Routes one sound into a device mix. When the source rate differs from the device rate, the
 * producer thread converts its samples with libswresample, then pushes them into a single-producer
 * ring. The device's audio thread pulls them in mixInto and scales each frame by a gain that eases
 * toward the owner's target and is capped by any fade. The two threads share only atomics: target
 * gain, pause, flush request, played count and the start frame heard. gain_, the pending start and
 * the fade are changed only on the audio thread. finishWriting must follow the last write, or the
 * samples the converter holds back never reach the ring.
 */
#include "aurivo/output/mixer_source.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

namespace aurivo {

namespace {

// About 10 ms at 48 kHz: fast enough to follow a fade, slow enough not to click.
constexpr float GainSmoothing = 0.002f;


// Starts at 1 and only grows, so each source gets a distinct serial for the process's life;
// relaxed order suffices because only uniqueness matters.
std::atomic<std::uint64_t> nextSerial{1};

} // namespace

MixerSource::MixerSource(int sourceRate, int sourceChannels, int deviceRate, int /*deviceChannels*/,
                         std::size_t capacityFrames, int initialVolume, bool paused, double devicePace)
    : sourceRate_(sourceRate),
      sourceChannels_(std::max(1, sourceChannels)),
      deviceRate_(deviceRate),
      devicePace_(devicePace > 0 ? devicePace : 1.0),
      serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)),
      ring_(capacityFrames * std::size_t(std::max(1, sourceChannels))),
      paused_(paused)
{
    // A fresh source is heard at its owner's level from the first sample: a faded
    // deck that seeks or a quiet cart must never be heard loud, even briefly.
    setVolume(initialVolume);
    // Copying the target straight into gain_ skips the ramp, so the first mixed frame is already
    // at initialVolume instead of easing down from 1.0.
    gain_ = targetGain_.load(std::memory_order_relaxed);
    // Both sides use the default layout for the source's channel count and float samples, so only
    // the rate changes and channels pass through as they are.
    if (sourceRate_ != deviceRate_) {
        AVChannelLayout layout;
        av_channel_layout_default(&layout, sourceChannels_);
        if (swr_alloc_set_opts2(&resampler_, &layout, AV_SAMPLE_FMT_FLT, deviceRate_, &layout,
                                AV_SAMPLE_FMT_FLT, sourceRate_, 0, nullptr) < 0
            || swr_init(resampler_) < 0) {
            // On a failed setup the context is freed and left null, so write() then queues samples
            // unconverted at the source rate.
            swr_free(&resampler_);
        }
        av_channel_layout_uninit(&layout);
    }
}

MixerSource::~MixerSource()
{
    swr_free(&resampler_);
}

std::size_t MixerSource::writableFrames() const
{
    // The ring counts samples; dividing by the channel count rounds down, so a partial frame of
    // room is never offered.
    return ring_.writable() / std::size_t(sourceChannels_);
}

std::size_t MixerSource::queue(const float* interleaved, std::size_t frames)
{
    // With 100 frames of room and 150 offered, 100 are queued and returned and the other 50 are
    // dropped.
    const std::size_t fitting = std::min(frames, writableFrames());
    ring_.write(interleaved, fitting * std::size_t(sourceChannels_));
    framesWritten_ += fitting;
    return fitting;
}

std::size_t MixerSource::write(const float* interleaved, int frames)
{
    if (frames <= 0)
        return 0;
    if (!resampler_)
        return queue(interleaved, std::size_t(frames));
    // An upper bound on output for this input plus what the converter still holds: 1024 frames at
    // 44.1 kHz to 48 kHz give about 1115 frames plus the filter's held tail.
    const int room = swr_get_out_samples(resampler_, frames);
    resampled_.resize(std::size_t(std::max(room, 0)) * std::size_t(sourceChannels_));
    auto* out = reinterpret_cast<std::uint8_t*>(resampled_.data());
    auto* in = reinterpret_cast<const std::uint8_t*>(interleaved);
    // Interleaved float is one plane of bytes to swresample, hence the casts; a zero or negative
    // result queues nothing.
    const int made = swr_convert(resampler_, &out, room, &in, frames);
    return made > 0 ? queue(resampled_.data(), std::size_t(made)) : 0;
}

std::size_t MixerSource::finishWriting()
{
    if (!resampler_)
        return 0;
    const int room = swr_get_out_samples(resampler_, 0);
    if (room <= 0)
        return 0;
    resampled_.resize(std::size_t(room) * std::size_t(sourceChannels_));
    auto* out = reinterpret_cast<std::uint8_t*>(resampled_.data());
    // A null input drains the samples the converter kept back for its filter.
    const int made = swr_convert(resampler_, &out, room, nullptr, 0);
    return made > 0 ? queue(resampled_.data(), std::size_t(made)) : 0;
}

void MixerSource::setVolume(int hundredthsOfDb)
{
    // Positive values clamp to 0, so a source is never boosted above unity; the audio thread reads
    // the new target once per block.
    targetGain_.store(FadeCurve::gainOf(std::min(hundredthsOfDb, 0)), std::memory_order_release);
}

void MixerSource::reportDeviceError(const QString& description)
{
    // The exchange makes only the first report reach the handler, whichever thread makes it; later
    // ones return at once.
    if (failed_.exchange(true))
        return;
    if (onError_)
        onError_(description);
}

void MixerSource::armStart(std::uint64_t deviceFrame) noexcept
{
    startPending_ = true;
    startFrame_ = deviceFrame;
}

float MixerSource::nextGain(float target, std::uint64_t played) noexcept
{
    // One-pole ease closing 0.2% of the gap per frame: from 1.0 toward 0.5 the first frame gives
    // 0.999; within 1e-6 it snaps to the target so the steady path can take over.
    gain_ += (target - gain_) * GainSmoothing;
    if (std::fabs(target - gain_) < 1e-6f)
        gain_ = target;
    // A fade is never above where the owner's own level has got to: a mute or a lower
    // volume during a fade still holds.
    if (fade_.started(played))
        gain_ = std::min(gain_, FadeCurve::gainOf(fade_.levelAt(played)));
    return gain_;
}

void MixerSource::mixInto(float* mix, int frames, int deviceChannels, std::uint64_t blockStart) noexcept
{
    const std::size_t channels = std::size_t(sourceChannels_);
    // The flush runs here on the ring's reader; the dropped frames are counted as played, so a
    // watcher waiting for a frame count still sees it reached.
    if (flushRequested_.exchange(false, std::memory_order_acq_rel)) {
        const std::size_t dropped = ring_.readable() / channels;
        ring_.skip(dropped * channels);
        framesPlayed_.fetch_add(dropped, std::memory_order_release);
    }
    std::size_t from = 0;
    // A timed start fires only on a source still paused; if the owner already unpaused it, the
    // pending start is dropped.
    if (startPending_) {
        if (!paused_.load(std::memory_order_acquire)) {
            startPending_ = false;  // started by its owner already
        } else {
            // A start at or past this block's end leaves the source silent until a later block.
            if (startFrame_ >= blockStart + std::uint64_t(frames))
                return;
            // blockStart 4800, frames 480, start 5000 gives from = 200, so the block's first 200
            // frames get nothing; a start already past fires at frame 0 of the block.
            from = startFrame_ > blockStart ? std::size_t(startFrame_ - blockStart) : 0;
            startPending_ = false;
            // Records the frame actually heard, which is later than startFrame_ when the arm came
            // late.
            startedAt_.store(std::int64_t(blockStart + from), std::memory_order_release);
            paused_.store(false, std::memory_order_release);
        }
    }
    if (paused_.load(std::memory_order_acquire))
        return;
    // Only queued frames are mixed, so on an underrun the rest of the block is left as it was.
    const std::size_t n = std::min<std::size_t>(std::size_t(frames) - from, ring_.readable() / channels);
    const float target = targetGain_.load(std::memory_order_relaxed);
    const std::uint64_t played = framesPlayed_.load(std::memory_order_relaxed);
    // Settled at its level with no fade under way in this block (the usual case): the
    // gain is the same for every frame, and nextGain() would leave it so.
    const bool steady = n > 0 && gain_ == target && !fade_.started(played + n - 1);
    // The steady path leaves gain_ untouched; otherwise the ramp advances one step per mixed
    // frame, so easing is measured in device frames.
    for (std::size_t f = 0; f < n; ++f) {
        const float gain = steady ? gain_ : nextGain(target, played + f);
        float* frame = mix + (from + f) * std::size_t(deviceChannels);
        // Mono goes to every device channel; otherwise channels pair by index up to the smaller
        // count, so a stereo source on a 4-channel device fills channels 0 and 1 only.
        if (channels == 1) {
            const float s = ring_.peek(f) * gain;
            for (int c = 0; c < deviceChannels; ++c)
                frame[c] += s;
        } else {
            const std::size_t shared = std::min<std::size_t>(channels, std::size_t(deviceChannels));
            for (std::size_t c = 0; c < shared; ++c)
                frame[c] += ring_.peek(f * channels + c) * gain;
        }
    }
    // Frames are read with peek and released only after the loop, so the producer cannot overwrite
    // them mid-mix; the release add publishes the played count.
    ring_.skip(n * channels);
    framesPlayed_.fetch_add(n, std::memory_order_release);
}

} // namespace aurivo
