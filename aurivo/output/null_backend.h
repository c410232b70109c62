#pragma once

#include "aurivo/output/audio_backend.h"

namespace aurivo {

// Plays to nowhere and records silence, at real-time pace: for headless runs.
class NullBackend final : public AudioBackend
{
public:
    QString name() const override { return QStringLiteral("null"); }
    QList<AudioDeviceInfo> outputDevices() const override;
    QList<AudioDeviceInfo> inputDevices() const override;
    std::unique_ptr<AudioStream> openOutput(int deviceIndex, const StreamFormat& format, OutputCallback callback,
                                            StreamErrorCallback onError, QString* error) override;
    std::unique_ptr<AudioStream> openInput(int deviceIndex, const StreamFormat& format, InputCallback callback,
                                           StreamErrorCallback onError, QString* error) override;
};

} // namespace aurivo
