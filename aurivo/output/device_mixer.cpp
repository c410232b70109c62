#include "aurivo/output/device_mixer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace aurivo {

namespace {

// Just below full scale: a sum of loud sources is held at the edge instead of
// wrapping round when it is turned into integers.
constexpr float ClipLimit = 32767.0f / 32768.0f;

} // namespace

DeviceMixer::~DeviceMixer()
{
    if (stream_)
        stream_->stop();
    stream_.reset();
}

bool DeviceMixer::open(AudioBackend& backend, int deviceIndex, const StreamFormat& format, QString* error)
{
    stream_ = backend.openOutput(
        deviceIndex, format, [this](float* out, int frames) { render(out, frames); },
        [this](const QString& description) { deviceFailed(description); }, error);
    if (!stream_)
        return false;
    format_ = stream_->format();
    if (!stream_->start(error)) {
        stream_.reset();
        return false;
    }
    return true;
}

QString DeviceMixer::failure() const
{
    std::lock_guard lock(ownersMutex_);
    return failure_;
}

bool DeviceMixer::addSource(const std::shared_ptr<MixerSource>& source)
{
    std::lock_guard lock(ownersMutex_);
    if (failed())
        return false;
    for (auto& slot : slots_) {
        if (slot.load(std::memory_order_acquire) == nullptr) {
            owned_.push_back(source);
            slot.store(source.get(), std::memory_order_release);
            return true;
        }
    }
    return false;
}

void DeviceMixer::removeSource(const std::shared_ptr<MixerSource>& source)
{
    std::unique_lock lock(ownersMutex_);
    bool found = false;
    for (auto& slot : slots_) {
        if (slot.load(std::memory_order_acquire) == source.get()) {
            slot.store(nullptr, std::memory_order_release);
            found = true;
        }
    }
    if (!found)
        return;
    // A callback that picked the source up before the slot was cleared may still be
    // mixing it: wait for that callback to end. A stopped or failed device has none.
    const std::uint64_t seen = callbacks_.load(std::memory_order_acquire);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (inCallback_.load(std::memory_order_acquire) && callbacks_.load(std::memory_order_acquire) == seen
           && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    owned_.erase(std::remove(owned_.begin(), owned_.end(), source), owned_.end());
}

void DeviceMixer::render(float* out, int frames) noexcept
{
    inCallback_.store(true, std::memory_order_seq_cst);
    const int channels = std::max(1, format_.channels);
    std::fill(out, out + std::size_t(frames) * std::size_t(channels), 0.0f);
    for (auto& slot : slots_) {
        if (MixerSource* source = slot.load(std::memory_order_acquire))
            source->mixInto(out, frames, channels);
    }
    for (std::size_t i = 0, n = std::size_t(frames) * std::size_t(channels); i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, ClipLimit);
    callbacks_.fetch_add(1, std::memory_order_seq_cst);
    inCallback_.store(false, std::memory_order_seq_cst);
}

void DeviceMixer::deviceFailed(const QString& description)
{
    std::vector<std::shared_ptr<MixerSource>> affected;
    {
        std::lock_guard lock(ownersMutex_);
        if (failed_.exchange(true))
            return;
        failure_ = description;
        affected = owned_;
    }
    for (const auto& source : affected)
        source->reportDeviceError(description);
}

} // namespace aurivo
