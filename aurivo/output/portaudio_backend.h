#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"

#include <atomic>
#include <memory>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Sound cards through PortAudio's ALSA and JACK host APIs. The library is started for
// the backend's lifetime; device lists are read afresh on every call.
class PortAudioBackend final : public AudioBackend
{
public:
    PortAudioBackend();
    ~PortAudioBackend() override;
    PortAudioBackend(const PortAudioBackend&) = delete;
    PortAudioBackend& operator=(const PortAudioBackend&) = delete;

    bool isReady(QString* error) const;

    QString name() const override { return QStringLiteral("portaudio"); }
    QList<AudioDeviceInfo> outputDevices() const override;
    QList<AudioDeviceInfo> inputDevices() const override;
    std::unique_ptr<AudioStream> openOutput(int deviceIndex, const StreamFormat& format, OutputCallback callback,
                                            StreamErrorCallback onError, QString* error) override;
    std::unique_ptr<AudioStream> openInput(int deviceIndex, const StreamFormat& format, InputCallback callback,
                                           StreamErrorCallback onError, QString* error) override;

private:
    QList<AudioDeviceInfo> devices(bool output) const;

    int initError_ = 0;
    std::shared_ptr<std::atomic<bool>> abandonedStream_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
