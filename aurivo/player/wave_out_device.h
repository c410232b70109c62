#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/wave_format.h"
#include "aurivo/output/audio_output.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

class OwnerEventQueue;

// Status codes of the wave-out calls, with the values hosts know from the
// multimedia system's error numbers.
enum WaveOutStatus : std::int32_t {
    WaveOutOk = 0,
    WaveOutError = 1,
    WaveOutBadDeviceId = 2,
    WaveOutInvalidHandle = 5,
    WaveOutInvalidParameter = 11,
    WaveOutStillPlaying = 33,
};

// A wave-out device over the output layer: buffers are queued with write(), and the
// device hands each one back, in the order written, as a done message on the thread
// that owns this object once the sound card has played it. close() ends with a close
// message. Messages travel through an event queue of the owner's thread, so they
// arrive between the owner's own calls, in the order they were sent.
class WaveOutDevice : public QObject
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void(int slot)> done;
        std::function<void()> closed;
        std::function<void(const QString& description)> failed;
    };

    WaveOutDevice(AudioOutput& output, Handlers handlers, QObject* parent = nullptr);
    ~WaveOutDevice() override;

    // `maxQueuedBytes` is the most that will ever be queued at once.
    std::int32_t open(int deviceIndex, const WaveFormat& pcm, int maxQueuedBytes, QString* error = nullptr);
    bool isOpen() const { return source_ != nullptr; }
    const WaveFormat& format() const { return format_; }

    std::int32_t prepareHeader(int slot);
    std::int32_t unprepareHeader(int slot);
    // Queues `bytes` of PCM from `data` as buffer `slot`; `last` when no more follow.
    std::int32_t write(int slot, const void* data, int bytes, bool last);
    // Posts a done message for `slot` as if the device had returned it.
    std::int32_t postDone(int slot);
    // Hands every queued buffer back at once and drops its sound.
    std::int32_t reset();
    std::int32_t pause();
    std::int32_t restart();
    // Closes the device and posts the close message; refused while buffers are queued.
    std::int32_t close();
    // Closes at once, without messages: for an owner going away.
    void abandon();

private:
    struct Pending
    {
        int slot;
        std::uint64_t endFrame;  // device frames played when this buffer has been heard
    };

    void watch();
    void postDoneLocked(int slot);
    void stopWatching();

    AudioOutput& output_;
    Handlers handlers_;
    OwnerEventQueue* messages_;
    WaveFormat format_;
    std::shared_ptr<MixerSource> source_;
    std::vector<float> scratch_;
    std::vector<bool> prepared_;
    std::vector<bool> queued_;

    std::mutex mutex_;  // owner thread and watcher only; never the audio thread
    std::condition_variable wake_;
    std::deque<Pending> pending_;
    bool watching_ = false;
    std::thread watcher_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
