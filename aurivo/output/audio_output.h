#pragma once

#include "aurivo/output/audio_backend.h"
#include "aurivo/output/device_mixer.h"
#include "aurivo/output/mixer_source.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <mutex>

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
    // position in outputDevices()). `capacityFrames` is counted at the source's rate.
    // nullptr and `error` filled when the device cannot be opened or has failed.
    // `onDeviceError` is called from a non-audio thread if the device fails later.
    std::shared_ptr<MixerSource> addSource(int deviceIndex, int sampleRate, int channels,
                                           std::size_t capacityFrames,
                                           std::function<void(const QString&)> onDeviceError,
                                           QString* error);
    void removeSource(const std::shared_ptr<MixerSource>& source);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::mutex mutex_;
    std::map<int, std::unique_ptr<DeviceMixer>> mixers_;  // by physical id
    std::vector<std::unique_ptr<DeviceMixer>> retired_;  // failed, still routed to
    std::map<MixerSource*, DeviceMixer*> routes_;
};

} // namespace aurivo
