#pragma once

#include "aurivo/output/audio_backend.h"
#include "aurivo/output/mixer_source.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace aurivo {

// One physical output device, opened once, summing every source routed to it in
// floating point. The audio thread reads the source table through atomics only; the
// mutex orders the owner threads that add and remove sources and never reaches it.
class DeviceMixer
{
public:
    static constexpr int MaxSources = 32;

    DeviceMixer() = default;
    ~DeviceMixer();
    DeviceMixer(const DeviceMixer&) = delete;
    DeviceMixer& operator=(const DeviceMixer&) = delete;

    // Opens and starts the device; false and `error` filled when it cannot.
    bool open(AudioBackend& backend, int deviceIndex, const StreamFormat& format, QString* error);
    StreamFormat format() const { return format_; }
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    QString failure() const;

    bool addSource(const std::shared_ptr<MixerSource>& source);
    // After it returns the audio thread no longer touches the source.
    void removeSource(const std::shared_ptr<MixerSource>& source);

    // The audio thread's work, public so tests can drive a mix without a device.
    void render(float* out, int frames) noexcept;

private:
    void deviceFailed(const QString& description);

    StreamFormat format_;
    std::unique_ptr<AudioStream> stream_;
    std::array<std::atomic<MixerSource*>, MaxSources> slots_{};
    std::atomic<bool> inCallback_{false};
    std::atomic<std::uint64_t> callbacks_{0};
    std::atomic<bool> failed_{false};

    mutable std::mutex ownersMutex_;
    std::vector<std::shared_ptr<MixerSource>> owned_;  // keeps routed sources alive
    QString failure_;
};

} // namespace aurivo
