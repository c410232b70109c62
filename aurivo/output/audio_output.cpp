/*
 * Routes sources to one DeviceMixer per physical output device. A mixer is opened the first time a
 * source targets that device, and is opened afresh when the current one has failed. mixers_ maps
 * physical id to the open mixer, routes_ maps each source to the mixer it joined, and retired_
 * holds failed mixers that routes_ may still name. All three are guarded by mutex_. metered_
 * mirrors the open mixer of each low physical id in atomics, so levels() reads meters without that
 * mutex.
 */
#include "aurivo/output/audio_output.h"

#include <algorithm>
#include <cmath>

namespace aurivo {

namespace {

// A card that runs faster than real time drains a source's queue as much faster, so
// the queue grows with the pace, up to this many times, to keep a producer's real
// time to refill it.
constexpr double kMostQueueGrowth = 16;

} // namespace

AudioOutput::AudioOutput(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioOutput::~AudioOutput()
{
    // Devices stop before the sources they still reference go away.
    std::lock_guard lock(mutex_);
    // Meter pointers are cleared before the mixers they point to are destroyed.
    for (auto& mixer : metered_)
        mixer.store(nullptr);
    // Destroying a DeviceMixer stops its stream before releasing it, so no callback still runs
    // once its sources go.
    mixers_.clear();
    retired_.clear();
}

std::shared_ptr<MixerSource> AudioOutput::addSource(int deviceIndex, int sampleRate, int channels,
                                                    std::size_t capacityFrames,
                                                    std::function<void(const QString&)> onDeviceError,
                                                    QString* error, int initialVolume, bool paused)
{
    const QList<AudioDeviceInfo> devices = backend_->outputDevices();
    // `error` is optional, so every failure path checks it before writing.
    if (deviceIndex < 0 || deviceIndex >= devices.size()) {
        if (error)
            *error = QStringLiteral("No output device %1").arg(deviceIndex);
        return nullptr;
    }
    if (sampleRate <= 0 || channels <= 0) {
        if (error)
            *error = QStringLiteral("Invalid sound format");
        return nullptr;
    }
    const AudioDeviceInfo& device = devices.at(deviceIndex);
    std::lock_guard lock(mutex_);
    // Mixers are keyed by physical id, not by list position, so two entries standing for one card
    // share a single mixer and stream.
    auto it = mixers_.find(device.physicalId);
    if (it == mixers_.end() || it->second->failed()) {
        // A failed device is opened afresh: it may have come back.
        if (it != mixers_.end()) {
            // The failed mixer is kept rather than destroyed because routes_ may still point to it
            // for sources added before the failure.
            retired_.push_back(std::move(it->second));
            mixers_.erase(it);
        }
        auto mixer = std::make_unique<DeviceMixer>();
        StreamFormat format;
        // The device's own rate (JACK's on JACK), whatever the first sound routed to it.
        format.sampleRate = device.defaultSampleRate > 0 ? int(std::lround(device.defaultSampleRate)) : 48000;
        // Channels are held to mono or stereo: a 6-channel card opens as 2, and a device reporting
        // 0 opens as 1.
        format.channels = std::clamp(device.maxChannels, 1, 2);
        // open() fills `error`; nothing has been stored in mixers_ yet, so a later call tries this
        // device again.
        if (!mixer->open(*backend_, deviceIndex, format, error))
            return nullptr;
        it = mixers_.emplace(device.physicalId, std::move(mixer)).first;
        // Devices with a physical id outside 0..63 still play, but levels() reports zeros for
        // them.
        if (device.physicalId >= 0 && device.physicalId < MeteredDevices)
            metered_[size_t(device.physicalId)].store(it->second.get(), std::memory_order_release);
    }
    DeviceMixer& mixer = *it->second;
    const StreamFormat format = mixer.format();
    const double ratio = double(format.sampleRate) / double(sampleRate);
    const double growth = std::clamp(format.pace, 1.0, kMostQueueGrowth);
    // The queue is sized in device frames, with 256 frames of headroom. For example, a 24000 Hz
    // source on a 48000 Hz card at pace 4, asking for 1000 frames, gets 1000 * 2 * 4 + 256 = 8256;
    // a pace of 40 is clamped to 16.
    const auto deviceCapacity = std::size_t(std::ceil(double(capacityFrames) * ratio * growth)) + 256;
    auto source = std::make_shared<MixerSource>(sampleRate, channels, format.sampleRate, format.channels,
                                                deviceCapacity, initialVolume, paused, format.pace);
    source->setErrorHandler(std::move(onDeviceError));
    // This fails when all of the mixer's slots are taken or the device has failed since it was
    // opened.
    if (!mixer.addSource(source)) {
        if (error)
            *error = mixer.failed() ? mixer.failure() : QStringLiteral("Too many sounds on one device");
        return nullptr;
    }
    // The route lets removeSource and mixerOf find the mixer later without searching.
    routes_[source.get()] = &mixer;
    return source;
}

void AudioOutput::removeSource(const std::shared_ptr<MixerSource>& source)
{
    if (!source)
        return;
    std::lock_guard lock(mutex_);
    // A source never routed here, or already removed, has no route, and the call returns without
    // touching any mixer.
    auto it = routes_.find(source.get());
    if (it == routes_.end())
        return;
    it->second->removeSource(source);
    routes_.erase(it);
}

} // namespace aurivo

namespace aurivo {

DeviceMixer* AudioOutput::mixerOf(const std::shared_ptr<MixerSource>& source)
{
    std::lock_guard lock(mutex_);
    auto it = routes_.find(source.get());
    return it == routes_.end() ? nullptr : it->second;
}

OutputLevels AudioOutput::levels(int deviceIndex)
{
    const QList<AudioDeviceInfo> devices = backend_->outputDevices();
    if (deviceIndex < 0 || deviceIndex >= devices.size())
        return {};
    // The device list is fetched on each call, so an index maps to its current entry; only the
    // mixer lookup avoids the mutex.
    const int physical = devices.at(deviceIndex).physicalId;
    const DeviceMixer* mixer =
        physical >= 0 && physical < MeteredDevices ? metered_[size_t(physical)].load(std::memory_order_acquire) : nullptr;
    return mixer ? mixer->levels() : OutputLevels{};
}

} // namespace aurivo
