#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"
#include "aurivo/output/device_mixer.h"
#include "aurivo/output/mixer_source.h"

#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <mutex>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The suite's way to the sound hardware: the device lists of one backend and one
// mixer per physical output device, opened the first time a source is routed to it
// and kept open, so every deck, cart and player on one card shares one stream.
class AudioOutput
{
public:
    explicit AudioOutput(std::unique_ptr<AudioBackend> backend);
    ~AudioOutput();

    AudioBackend& backend() { return *backend_; }
    QList<AudioDeviceInfo> outputDevices() const { return backend_->outputDevices(); }
    QList<AudioDeviceInfo> inputDevices() const { return backend_->inputDevices(); }

    // Routes a new source of the given format to output device `deviceIndex` (a
    // position in outputDevices()). `capacityFrames` is counted at the source's rate;
    // on a card whose pace is above 1 the queue grows with it (at most 16 times).
    // nullptr and `error` filled when the device cannot be opened or has failed.
    // `onDeviceError` is called from a non-audio thread if the device fails later.
    // The source is heard at `initialVolume` (hundredths of a decibel) from its first
    // sample. A device opens at its own default rate; sources are converted to it.
    std::shared_ptr<MixerSource> addSource(int deviceIndex, int sampleRate, int channels,
                                           std::size_t capacityFrames,
                                           std::function<void(const QString&)> onDeviceError,
                                           QString* error, int initialVolume = 0, bool paused = false);
    void removeSource(const std::shared_ptr<MixerSource>& source);
    // The mixer a source is routed to (for timed commands), or nullptr. Mixers live as
    // long as this object.
    DeviceMixer* mixerOf(const std::shared_ptr<MixerSource>& source);
    // What output device `deviceIndex` has just played; zeros when it is not open.
    // Never waits: safe on the window thread.
    OutputLevels levels(int deviceIndex);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::mutex mutex_;
    std::map<int, std::unique_ptr<DeviceMixer>> mixers_;  // by physical id
    std::vector<std::unique_ptr<DeviceMixer>> retired_;  // failed, still routed to
    std::map<MixerSource*, DeviceMixer*> routes_;
    // The open mixer of each physical id, read without the mutex (which a device being
    // opened holds for a while) by the meters.
    static constexpr int MeteredDevices = 64;
    std::array<std::atomic<DeviceMixer*>, MeteredDevices> metered_{};
};

} // namespace aurivo
AURIVO_PUBLIC_END
