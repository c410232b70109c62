#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Plays into DIR/<device name>.wav (16-bit PCM) and records from
// DIR/<input device name>.wav, at real-time pace (or `pace` times faster, for an
// accelerated station; the files hold every frame all the same): tests hear what was
// played and feed the inputs a known signal. An input without a file records silence.
class FileBackend final : public AudioBackend
{
public:
    // The stand-in cards run at `sampleRate` (what a real card's default rate would be).
    static constexpr int kDefaultSampleRate = 48000;

    explicit FileBackend(QString directory, int sampleRate = kDefaultSampleRate, double pace = 1.0);

    QString name() const override { return QStringLiteral("file"); }
    QString directory() const { return directory_; }
    QList<AudioDeviceInfo> outputDevices() const override;
    QList<AudioDeviceInfo> inputDevices() const override;
    std::unique_ptr<AudioStream> openOutput(int deviceIndex, const StreamFormat& format, OutputCallback callback,
                                            StreamErrorCallback onError, QString* error) override;
    std::unique_ptr<AudioStream> openInput(int deviceIndex, const StreamFormat& format, InputCallback callback,
                                           StreamErrorCallback onError, QString* error) override;

    // The file the output device at `deviceIndex` writes.
    QString outputFile(int deviceIndex) const;

private:
    QString directory_;
    int sampleRate_;
    double pace_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
