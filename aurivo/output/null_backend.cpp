#include "aurivo/output/null_backend.h"

#include "aurivo/output/paced_stream.h"
#include "aurivo/output/stand_in_devices.h"

#include <algorithm>

namespace aurivo {

QList<AudioDeviceInfo> NullBackend::outputDevices() const
{
    return standInOutputDevices(name());
}

QList<AudioDeviceInfo> NullBackend::inputDevices() const
{
    return standInInputDevices(name());
}

std::unique_ptr<AudioStream> NullBackend::openOutput(int deviceIndex, const StreamFormat& format,
                                                     OutputCallback callback, StreamErrorCallback onError,
                                                     QString* error)
{
    if (deviceIndex < 0 || deviceIndex >= outputDevices().size()) {
        if (error)
            *error = QStringLiteral("No output device %1").arg(deviceIndex);
        return nullptr;
    }
    // The backend's pace replaces whatever the caller's format held, so every stream runs at the
    // station's speed.
    StreamFormat paced = format;
    paced.pace = pace_;
    return PacedStream::output(paced, std::move(callback), {}, std::move(onError));
}

std::unique_ptr<AudioStream> NullBackend::openInput(int deviceIndex, const StreamFormat& format,
                                                    InputCallback callback, StreamErrorCallback onError,
                                                    QString* error)
{
    if (deviceIndex < 0 || deviceIndex >= inputDevices().size()) {
        if (error)
            *error = QStringLiteral("No input device %1").arg(deviceIndex);
        return nullptr;
    }
    StreamFormat paced = format;
    // Clamped here, so the silence lambda zeroes exactly the buffer size the stream uses; left at
    // 0, the stream would fall back to 2 channels.
    paced.channels = std::max(1, format.channels);
    paced.pace = pace_;
    auto silence = [channels = paced.channels](float* samples, int frames, QString*) {
        std::fill(samples, samples + std::size_t(frames) * std::size_t(channels), 0.0f);
        // Returning true keeps the stream running; false would end it with an error.
        return true;
    };
    return PacedStream::input(paced, std::move(callback), silence, std::move(onError));
}

} // namespace aurivo
