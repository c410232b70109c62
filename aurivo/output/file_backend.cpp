#include "aurivo/output/file_backend.h"

#include "aurivo/decoders/dec_wav.h"
#include "aurivo/output/paced_stream.h"
#include "aurivo/output/stand_in_devices.h"
#include "aurivo/output/wav_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace aurivo {

namespace {

// Hands the samples of a 16-bit PCM WAV file out as an input device, then silence.
class WavInputReader
{
public:
    bool open(const QString& path, QString* error)
    {
        // The file is accepted only if it opens as PCM with 16 bits per sample.
        if (decoder_.OpenSource(path) != StreamOk || decoder_.format().formatTag != WaveFormat::PcmTag
            || decoder_.format().bitsPerSample != 16) {
            if (error)
                *error = QStringLiteral("%1 is not a 16-bit PCM WAV file").arg(path);
            return false;
        }
        return true;
    }

    bool fill(float* samples, int frames, int channels)
    {
        // At least one channel is assumed, so the frame arithmetic never divides by zero.
        const int fileChannels = std::max<int>(1, decoder_.channels());
        raw_.resize(std::size_t(frames) * std::size_t(fileChannels));
        std::int32_t got = 0;
        // Once the stream has ended, `got` stays 0 and the whole block is silence.
        if (!decoder_.EndOfStream())
            decoder_.Read(raw_.data(), std::int32_t(raw_.size() * sizeof(std::int16_t)), got);
        // `got` counts bytes: 1024 bytes of stereo give 1024 / 2 / 2 = 256 frames, and a partial
        // frame is dropped.
        const int gotFrames = std::max(0, got) / int(sizeof(std::int16_t)) / fileChannels;
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c) {
                float s = 0.0f;
                if (f < gotFrames)
                    s = float(qFromLittleEndian(raw_[std::size_t(f * fileChannels + std::min(c, fileChannels - 1))]))
                        / 32768.0f;
                samples[f * channels + c] = s;
            }
        }
        // fill never reports an error, even after the file is exhausted.
        return true;
    }

private:
    DecWAV decoder_;
    std::vector<std::int16_t> raw_;
};

} // namespace

FileBackend::FileBackend(QString directory, int sampleRate, double pace)
    : directory_(std::move(directory)), sampleRate_(sampleRate), pace_(pace)
{
}

QList<AudioDeviceInfo> FileBackend::outputDevices() const
{
    return standInOutputDevices(name(), sampleRate_);
}

QList<AudioDeviceInfo> FileBackend::inputDevices() const
{
    return standInInputDevices(name());
}

QString FileBackend::outputFile(int deviceIndex) const
{
    const QList<AudioDeviceInfo> devices = outputDevices();
    if (deviceIndex < 0 || deviceIndex >= devices.size())
        return {};
    // "Default" and the device it stands for are one card, so they share one file.
    const int physical = devices.at(deviceIndex).physicalId;
    // The file takes the name of the entry one past the physical id, with ".wav" appended.
    return QDir(directory_).filePath(devices.at(physical + 1).name + QStringLiteral(".wav"));
}

std::unique_ptr<AudioStream> FileBackend::openOutput(int deviceIndex, const StreamFormat& format,
                                                     OutputCallback callback, StreamErrorCallback onError,
                                                     QString* error)
{
    const QString path = outputFile(deviceIndex);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("No output device %1").arg(deviceIndex);
        return nullptr;
    }
    QDir().mkpath(directory_);
    // The writer is shared so that the sink's copy keeps it alive for as long as the stream holds
    // the sink.
    auto writer = std::make_shared<WavFileWriter>();
    if (!writer->open(path, format.sampleRate, format.channels, error))
        return nullptr;
    auto sink = [writer](const float* samples, int frames, QString* err) {
        return writer->write(samples, frames, err);
    };
    StreamFormat paced = format;
    // The pace comes from the backend, not the caller, so every stream here runs at one speed.
    paced.pace = pace_;
    return PacedStream::output(paced, std::move(callback), sink, std::move(onError));
}

std::unique_ptr<AudioStream> FileBackend::openInput(int deviceIndex, const StreamFormat& format,
                                                    InputCallback callback, StreamErrorCallback onError,
                                                    QString* error)
{
    const QList<AudioDeviceInfo> devices = inputDevices();
    if (deviceIndex < 0 || deviceIndex >= devices.size()) {
        if (error)
            *error = QStringLiteral("No input device %1").arg(deviceIndex);
        return nullptr;
    }
    StreamFormat paced = format;
    paced.channels = std::max(1, format.channels);
    paced.pace = pace_;
    auto reader = std::make_shared<WavInputReader>();
    bool haveFile = false;
    // The file named after the entry opened; "Default" also hears its card's file.
    for (const QString& name : {devices.at(deviceIndex).name, devices.at(devices.at(deviceIndex).physicalId + 1).name}) {
        const QString path = QDir(directory_).filePath(name + QStringLiteral(".wav"));
        if (QFileInfo::exists(path)) {
            // An existing file that is not 16-bit PCM fails the whole open rather than falling
            // back to silence.
            if (!reader->open(path, error))
                return nullptr;
            haveFile = true;
            break;
        }
    }
    // The reader and the choice made here are captured by value, so the callback never looks at
    // the directory again.
    auto source = [reader, haveFile, channels = paced.channels](float* samples, int frames, QString*) {
        if (haveFile)
            return reader->fill(samples, frames, channels);
        std::fill(samples, samples + std::size_t(frames) * std::size_t(channels), 0.0f);
        return true;
    };
    return PacedStream::input(paced, std::move(callback), source, std::move(onError));
}

} // namespace aurivo
