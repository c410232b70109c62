#pragma once

#include "aurivo/aurivo_export.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// One entry of a backend's device list. Index 0 of every list is "Default", the
// backend's default device; the physical id tells which entries are the same card.
struct AudioDeviceInfo
{
    QString name;
    QString hostApi;            // "ALSA", "JACK", "null", "file"
    int physicalId = -1;        // the backend's own id; equal ids mean one device
    int maxChannels = 0;
    double defaultSampleRate = 0;
    int driverVersion = 0;
};

struct StreamFormat
{
    int sampleRate = 48000;
    int channels = 2;
    int framesPerBuffer = 1024;
    // How many times faster than real time the device takes its frames: 1 for sound
    // hardware; more for a stand-in card that keeps an accelerated station's pace, so
    // it moves sampleRate x pace frames per second of real time.
    double pace = 1.0;
};

// Real-time callbacks: interleaved float samples, `frames` frames of the stream's
// channel count. They run on the backend's audio thread and must not block, lock,
// allocate or do I/O.
using OutputCallback = std::function<void(float* out, int frames)>;
using InputCallback = std::function<void(const float* in, int frames)>;
// Called once, never from inside an audio callback, when the device fails or
// disappears; the stream delivers no further callbacks after it.
using StreamErrorCallback = std::function<void(const QString& description)>;

// An open output or input stream; destroying it stops and closes the device.
class AudioStream
{
public:
    virtual ~AudioStream() = default;
    virtual bool start(QString* error) = 0;
    virtual void stop() = 0;
    virtual StreamFormat format() const = 0;
};

// One way of reaching sound hardware (or a stand-in for it).
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    virtual QString name() const = 0;
    virtual QList<AudioDeviceInfo> outputDevices() const = 0;
    virtual QList<AudioDeviceInfo> inputDevices() const = 0;

    // `deviceIndex` is a position in outputDevices() / inputDevices(). The stream is
    // opened stopped; nullptr and `error` filled when the device cannot be opened.
    virtual std::unique_ptr<AudioStream> openOutput(int deviceIndex, const StreamFormat& format,
                                                    OutputCallback callback,
                                                    StreamErrorCallback onError, QString* error) = 0;
    virtual std::unique_ptr<AudioStream> openInput(int deviceIndex, const StreamFormat& format,
                                                   InputCallback callback,
                                                   StreamErrorCallback onError, QString* error) = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
