/*
 * Backs the audio backend interface with PortAudio, offering only ALSA and JACK devices. Each
 * stream runs an output or an input callback on PortAudio's thread and counts its calls. After
 * start, a watchdog thread polls every 200 ms, reports the first failure through onError and marks
 * the stream failed. A failed stream is never stopped or closed: destroying it sets the shared
 * abandoned flag, and the backend then skips Pa_Terminate. Device lists put a "Default" entry
 * first, so list indices are not PortAudio indices; physicalId carries the real one.
 */
#include "aurivo/output/portaudio_backend.h"

#include "aurivo/output/sound_library_messages.h"

#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace aurivo {

namespace {

bool isUsedHostApi(PaHostApiIndex index)
{
    const PaHostApiInfo* api = Pa_GetHostApiInfo(index);
    // Devices of other host APIs never appear in the lists.
    return api && (api->type == paALSA || api->type == paJACK);
}

// An open PortAudio stream. A watchdog thread notices a device that stopped by
// itself (unplugged, server gone) or stopped calling back, and reports it once.
//
// A stream whose device failed is left open: PortAudio's JACK host API aborts the
// process when it closes a stream whose server has gone, and a station must not stop
// because a sound server did. `abandoned` tells the backend not to shut the library
// down over it either.
class PortAudioStream final : public AudioStream
{
public:
    PortAudioStream(OutputCallback output, InputCallback input, StreamErrorCallback onError,
                    std::shared_ptr<std::atomic<bool>> abandoned)
        : output_(std::move(output)), input_(std::move(input)), onError_(std::move(onError)),
          abandoned_(std::move(abandoned))
    {
    }

    ~PortAudioStream() override
    {
        // The watchdog is joined before closing, so it never polls a closed stream.
        stop();
        // A failed stream stays open; setting the shared flag makes the backend skip Pa_Terminate
        // as well.
        if (stream_ && !failed_)
            Pa_CloseStream(stream_);
        else if (stream_)
            abandoned_->store(true);
    }

    bool open(PaDeviceIndex device, const StreamFormat& wanted, QString* error)
    {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        if (!info) {
            if (error)
                *error = QStringLiteral("No such audio device");
            return false;
        }
        PaStreamParameters params{};
        params.device = device;
        params.sampleFormat = paFloat32;
        const int maxChannels = output_ ? info->maxOutputChannels : info->maxInputChannels;
        // Keeps the count between 1 and the device's maximum: 2 wanted on a mono input gives 1,
        // and a device reporting 0 still gets 1.
        params.channelCount = std::clamp(wanted.channels, 1, std::max(1, maxChannels));
        params.suggestedLatency = output_ ? info->defaultLowOutputLatency : info->defaultLowInputLatency;
        const PaStreamParameters* in = output_ ? nullptr : &params;
        const PaStreamParameters* out = output_ ? &params : nullptr;
        // Cards that cannot run at the wanted rate run at their own; the mixer
        // converts the sources' rates to it.
        double rate = wanted.sampleRate;
        // The probe uses the same parameters the stream opens with, so the fallback only replaces
        // the rate.
        if (Pa_IsFormatSupported(in, out, rate) != paFormatIsSupported)
            rate = info->defaultSampleRate;
        // The callback gets this as user data; the type holds a mutex and atomics, so it cannot be
        // copied or moved away from that address.
        const PaError err = Pa_OpenStream(&stream_, in, out, rate, unsigned(wanted.framesPerBuffer), paNoFlag,
                                          &PortAudioStream::callback, this);
        if (err != paNoError) {
            stream_ = nullptr;
            if (error)
                *error = QString::fromUtf8(Pa_GetErrorText(err));
            return false;
        }
        // Callers learn the fallback rate and the clamped channel count from here.
        format_ = {int(rate), params.channelCount, wanted.framesPerBuffer};
        return true;
    }

    bool start(QString* error) override
    {
        const PaError err = Pa_StartStream(stream_);
        if (err != paNoError) {
            if (error)
                *error = QString::fromUtf8(Pa_GetErrorText(err));
            return false;
        }
        // Reset before the watchdog starts, so a stopped stream can be started again.
        stopping_ = false;
        watchdog_ = std::thread([this] { watch(); });
        return true;
    }

    void stop() override
    {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so the watchdog's predicate cannot miss it between checking and
            // waiting.
            stopping_ = true;
        }
        wake_.notify_all();
        if (watchdog_.joinable())
            watchdog_.join();
        // A failed stream is left alone; a negative error from Pa_IsStreamStopped also skips the
        // stop.
        if (stream_ && !failed_ && Pa_IsStreamStopped(stream_) == 0)
            Pa_StopStream(stream_);
    }

    StreamFormat format() const override { return format_; }

private:
    static int callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                        PaStreamCallbackFlags, void* user)
    {
        auto* self = static_cast<PortAudioStream*>(user);
        // Only one callback is set, by whichever open call built the stream; an input call with no
        // input buffer skips the callback but still counts.
        if (self->output_)
            self->output_(static_cast<float*>(output), int(frames));
        else if (input)
            self->input_(static_cast<const float*>(input), int(frames));
        // Relaxed suffices: the watchdog only compares counts to see progress.
        self->callbacks_.fetch_add(1, std::memory_order_relaxed);
        return paContinue;
    }

    void watch()
    {
        using namespace std::chrono_literals;
        std::uint64_t lastCount = callbacks_.load();
        auto lastProgress = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex_);
        // The predicate ends the loop once stop sets stopping_; until then the stream is checked
        // every 200 ms.
        while (!wake_.wait_for(lock, 200ms, [this] { return stopping_; })) {
            QString problem;
            const PaError active = Pa_IsStreamActive(stream_);
            const std::uint64_t count = callbacks_.load();
            if (count != lastCount) {
                lastCount = count;
                lastProgress = std::chrono::steady_clock::now();
            }
            // In order: a PortAudio error, a stream no longer active, then no callback for over
            // two seconds while still active.
            if (active < 0)
                problem = QString::fromUtf8(Pa_GetErrorText(active));
            else if (active == 0)
                problem = QStringLiteral("The audio device stopped");
            else if (std::chrono::steady_clock::now() - lastProgress > 2s)
                problem = QStringLiteral("The audio device stopped responding");
            if (!problem.isEmpty()) {
                // failed_ is set before reporting, so stop and the destructor leave the stream
                // open; the mutex is released before the handler runs, and the watchdog then ends.
                failed_ = true;
                lock.unlock();
                if (onError_)
                    onError_(problem);
                return;
            }
        }
    }

    OutputCallback output_;
    InputCallback input_;
    StreamErrorCallback onError_;
    PaStream* stream_ = nullptr;
    StreamFormat format_;
    std::atomic<std::uint64_t> callbacks_{0};
    std::atomic<bool> failed_{false};
    std::shared_ptr<std::atomic<bool>> abandoned_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread watchdog_;
};

} // namespace

namespace {

// The libraries must be quiet before PortAudio's first probe.
PaError startPortAudio()
{
    // Message routing is in place before Pa_Initialize probes the devices.
    routeSoundLibraryMessages();
    return Pa_Initialize();
}

} // namespace

PortAudioBackend::PortAudioBackend()
    : initError_(startPortAudio()), abandonedStream_(std::make_shared<std::atomic<bool>>(false))
{
}

PortAudioBackend::~PortAudioBackend()
{
    // Terminating closes every stream, the abandoned one too (see PortAudioStream).
    if (initError_ == paNoError && !abandonedStream_->load())
        Pa_Terminate();
}

bool PortAudioBackend::isReady(QString* error) const
{
    if (initError_ != paNoError && error)
        *error = QString::fromUtf8(Pa_GetErrorText(initError_));
    return initError_ == paNoError;
}

QList<AudioDeviceInfo> PortAudioBackend::devices(bool output) const
{
    QList<AudioDeviceInfo> list;
    if (initError_ != paNoError)
        return list;
    auto describe = [output](PaDeviceIndex index, const QString& name) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
        const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
        return AudioDeviceInfo{name, QString::fromUtf8(api ? api->name : ""), index,
                               output ? info->maxOutputChannels : info->maxInputChannels, info->defaultSampleRate,
                               info->structVersion};
    };
    // The library default may belong to a filtered-out host API, so it is used only when it is
    // also in the physical list.
    const PaDeviceIndex fallback = output ? Pa_GetDefaultOutputDevice() : Pa_GetDefaultInputDevice();
    QList<AudioDeviceInfo> physical;
    PaDeviceIndex firstUsable = paNoDevice;
    for (PaDeviceIndex i = 0, n = Pa_GetDeviceCount(); i < n; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (!info || !isUsedHostApi(info->hostApi))
            continue;
        // Devices without channels in the asked direction are skipped, so the output and input
        // lists differ.
        if ((output ? info->maxOutputChannels : info->maxInputChannels) <= 0)
            continue;
        if (firstUsable == paNoDevice)
            firstUsable = i;
        physical.append(describe(i, QString::fromUtf8(info->name)));
    }
    // "Default" is the library's default when it is one of ours, else the first card.
    PaDeviceIndex chosen = firstUsable;
    // With usable devices 3 and 5 and a library default of 5, Default points at 5; with a default
    // of 1 on another host API it points at 3.
    for (const AudioDeviceInfo& d : physical) {
        if (d.physicalId == fallback)
            chosen = fallback;
    }
    // With no usable device the list is empty, without a Default entry either.
    if (chosen != paNoDevice)
        list.append(describe(chosen, QStringLiteral("Default")));
    // Index 0 is Default and index 1 the first card, so the chosen card appears twice.
    list.append(physical);
    return list;
}

QList<AudioDeviceInfo> PortAudioBackend::outputDevices() const
{
    return devices(true);
}

QList<AudioDeviceInfo> PortAudioBackend::inputDevices() const
{
    return devices(false);
}

std::unique_ptr<AudioStream> PortAudioBackend::openOutput(int deviceIndex, const StreamFormat& format,
                                                          OutputCallback callback, StreamErrorCallback onError,
                                                          QString* error)
{
    // The list is rebuilt on each open, so the index matches what the caller saw only if the
    // devices have not changed meanwhile.
    const QList<AudioDeviceInfo> list = outputDevices();
    if (deviceIndex < 0 || deviceIndex >= list.size()) {
        if (error)
            *error = QStringLiteral("No output device %1").arg(deviceIndex);
        return nullptr;
    }
    auto stream = std::make_unique<PortAudioStream>(std::move(callback), InputCallback{}, std::move(onError),
                                                    abandonedStream_);
    // On a failed open the unique_ptr destroys the stream; stream_ is null then, so nothing is
    // closed.
    if (!stream->open(list.at(deviceIndex).physicalId, format, error))
        return nullptr;
    return stream;
}

std::unique_ptr<AudioStream> PortAudioBackend::openInput(int deviceIndex, const StreamFormat& format,
                                                         InputCallback callback, StreamErrorCallback onError,
                                                         QString* error)
{
    const QList<AudioDeviceInfo> list = inputDevices();
    if (deviceIndex < 0 || deviceIndex >= list.size()) {
        if (error)
            *error = QStringLiteral("No input device %1").arg(deviceIndex);
        return nullptr;
    }
    auto stream = std::make_unique<PortAudioStream>(OutputCallback{}, std::move(callback), std::move(onError),
                                                    abandonedStream_);
    if (!stream->open(list.at(deviceIndex).physicalId, format, error))
        return nullptr;
    return stream;
}

} // namespace aurivo
