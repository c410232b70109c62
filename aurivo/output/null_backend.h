#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Plays to nowhere and records silence, at real-time pace (or `pace` times faster,
// for an accelerated station): for headless runs.
class NullBackend final : public AudioBackend
{
public:
    explicit NullBackend(double pace = 1.0) : pace_(pace) {}

    QString name() const override { return QStringLiteral("null"); }
    QList<AudioDeviceInfo> outputDevices() const override;
    QList<AudioDeviceInfo> inputDevices() const override;
    std::unique_ptr<AudioStream> openOutput(int deviceIndex, const StreamFormat& format, OutputCallback callback,
                                            StreamErrorCallback onError, QString* error) override;
    std::unique_ptr<AudioStream> openInput(int deviceIndex, const StreamFormat& format, InputCallback callback,
                                           StreamErrorCallback onError, QString* error) override;

private:
    double pace_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
