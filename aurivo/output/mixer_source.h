#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/fade_curve.h"
#include "aurivo/output/spsc_ring.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SwrContext;

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// One sound routed to an output device: a producer thread writes samples at the
// source's own rate and channel count, the device's audio thread takes them, applies
// the smoothed gain and adds them to the device's mix. Positions count device frames.
//
// Timing (a start on an exact frame, a fade along a curve) is not set here: the owner
// posts it to the device mixer, which hands it to the source inside a callback, so
// the fields below marked "audio thread" are never touched by another thread.
class MixerSource
{
public:
    // `capacityFrames` is the most the producer may have waiting (device frames).
    // `initialVolume` (hundredths of a decibel) is the gain of the very first sample;
    // a source made `paused` is silent until it is started.
    // `devicePace`: the device's StreamFormat::pace (frames go faster than real time on
    // the stand-in card of an accelerated station).
    MixerSource(int sourceRate, int sourceChannels, int deviceRate, int deviceChannels,
                std::size_t capacityFrames, int initialVolume = 0, bool paused = false, double devicePace = 1.0);
    ~MixerSource();
    MixerSource(const MixerSource&) = delete;
    MixerSource& operator=(const MixerSource&) = delete;

    int sourceRate() const { return sourceRate_; }
    int sourceChannels() const { return sourceChannels_; }
    int deviceRate() const { return deviceRate_; }
    // Device frames the card takes per second of real time: how soon a producer or a
    // watcher waiting for a number of frames needs to look again.
    double deviceFramesPerRealSecond() const { return double(deviceRate_) * devicePace_; }
    // Unique over the process, so a mixer never mistakes a new source for a freed one
    // that lived at the same address.
    std::uint64_t serial() const { return serial_; }

    // Producer side (one thread). Converts to the device rate when it differs and
    // queues the result; returns the device frames queued. Samples that do not fit
    // are dropped, so a producer sizes its writes by writableFrames().
    std::size_t write(const float* interleaved, int frames);
    // Pushes out what the rate converter still holds; call after the last write.
    std::size_t finishWriting();
    std::size_t writableFrames() const;
    std::size_t capacityFrames() const { return ring_.capacity() / std::size_t(sourceChannels_); }
    // Device frames queued since creation (the producer's counterpart of framesPlayed).
    std::uint64_t framesWritten() const { return framesWritten_; }

    // Any thread.
    std::uint64_t framesPlayed() const { return framesPlayed_.load(std::memory_order_acquire); }
    std::size_t framesQueued() const { return ring_.readable() / std::size_t(sourceChannels_); }
    void setPaused(bool paused) { paused_.store(paused, std::memory_order_release); }
    bool paused() const { return paused_.load(std::memory_order_acquire); }
    // Drops everything queued; the dropped frames count as played.
    void flush() { flushRequested_.store(true, std::memory_order_release); }
    // Gain in hundredths of a decibel (0 = unchanged, -10000 = silent), reached smoothly.
    void setVolume(int hundredthsOfDb);
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // The device frame on which a timed start was heard, or -1.
    std::int64_t startedAtDeviceFrame() const { return startedAt_.load(std::memory_order_acquire); }

    // Set by the owner before the source is routed; called from a non-audio thread
    // when the device fails.
    void setErrorHandler(std::function<void(const QString&)> handler) { onError_ = std::move(handler); }
    void reportDeviceError(const QString& description);

    // Audio thread, called by the device mixer. A pending start fires at `offset`
    // frames into the block whose first frame is device frame `blockStart`.
    void armStart(std::uint64_t deviceFrame) noexcept;
    void cancelStart() noexcept { startPending_ = false; }
    bool startPending() const noexcept { return startPending_; }
    std::uint64_t pendingStartFrame() const noexcept { return startFrame_; }
    void setFade(const FadeCurve& fade) noexcept { fade_ = fade; }
    void clearFade() noexcept { fade_ = FadeCurve{}; }
    // Adds up to `frames` frames to `mix` (interleaved, deviceChannels).
    void mixInto(float* mix, int frames, int deviceChannels, std::uint64_t blockStart) noexcept;

private:
    std::size_t queue(const float* interleaved, std::size_t frames);
    float nextGain(float target, std::uint64_t played) noexcept;

    const int sourceRate_;
    const int sourceChannels_;
    const int deviceRate_;
    const double devicePace_;
    const std::uint64_t serial_;
    SpscRing<float> ring_;
    SwrContext* resampler_ = nullptr;
    std::vector<float> resampled_;  // producer scratch, sized once
    std::uint64_t framesWritten_ = 0;

    std::atomic<std::uint64_t> framesPlayed_{0};
    std::atomic<bool> paused_{false};
    std::atomic<bool> flushRequested_{false};
    std::atomic<float> targetGain_{1.0f};
    std::atomic<std::int64_t> startedAt_{-1};
    std::atomic<bool> failed_{false};
    std::function<void(const QString&)> onError_;

    // Audio thread only.
    float gain_ = 1.0f;
    bool startPending_ = false;
    std::uint64_t startFrame_ = 0;
    FadeCurve fade_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
