#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"

AURIVO_PUBLIC_BEGIN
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
AURIVO_PUBLIC_END
