/*
 * Drives a mixer source through wave-out style calls. open() adds a source sized from
 * maxQueuedBytes and starts a watcher thread; write() turns 8- or 16-bit PCM into floats and
 * records the frame count at which each buffer ends; the watcher compares those counts with frames
 * played and posts done messages through the owner's event queue. reset() hands every pending
 * buffer back at once, and close() and abandon() stop the watcher, remove the source and empty the
 * queue. pending_, queued_ and watching_ are shared by the owner thread and the watcher under
 * mutex_.
 */
#include "aurivo/player/wave_out_device.h"

#include "aurivo/output/owner_event_queue.h"

#include <QtEndian>

#include <chrono>

namespace aurivo {

namespace {

// Every slot argument is checked against this count, and prepared_ and queued_ hold one flag per
// slot.
constexpr int Slots = 9;

} // namespace

WaveOutDevice::WaveOutDevice(AudioOutput& output, Handlers handlers, QObject* parent)
    : QObject(parent),
      output_(output),
      handlers_(std::move(handlers)),
      messages_(new OwnerEventQueue(this)),
      prepared_(Slots),
      queued_(Slots)
{
}

WaveOutDevice::~WaveOutDevice()
{
    abandon();
}

std::int32_t WaveOutDevice::open(int deviceIndex, const WaveFormat& pcm, int maxQueuedBytes, QString* error)
{
    if (isOpen())
        return WaveOutError;
    if (pcm.formatTag != WaveFormat::PcmTag || (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16)
        || pcm.channels == 0 || pcm.samplesPerSec == 0)
        return WaveOutInvalidParameter;
    const int devices = int(output_.outputDevices().size());
    if (deviceIndex < 0 || deviceIndex >= devices)
        return WaveOutBadDeviceId;
    // Capacity in frames is the most bytes ever queued divided by bytes per frame, plus one; for
    // example, 8000 bytes of 16-bit stereo (blockAlign 4) gives 2001 frames.
    const std::size_t capacity = std::size_t(maxQueuedBytes / pcm.blockAlign) + 1;
    QString why;
    // Device errors can arrive on another thread, so they are posted and failed runs on the
    // owner's thread.
    auto onDeviceError = [this](const QString& description) {
        messages_->post([this, description] {
            if (handlers_.failed)
                handlers_.failed(description);
        });
    };
    source_ = output_.addSource(deviceIndex, int(pcm.samplesPerSec), pcm.channels, capacity, onDeviceError, &why);
    if (!source_) {
        if (error)
            *error = why;
        return WaveOutError;
    }
    format_ = pcm;
    // One float per input byte covers any accepted write, because each sample takes at least one
    // byte and write() refuses more bytes than this size.
    scratch_.assign(std::size_t(maxQueuedBytes), 0.0f);
    std::fill(prepared_.begin(), prepared_.end(), false);
    std::fill(queued_.begin(), queued_.end(), false);
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
        watching_ = true;
    }
    // Started last, once source_ and pending_ are ready, because the watcher reads both at once.
    watcher_ = std::thread([this] { watch(); });
    return WaveOutOk;
}

std::int32_t WaveOutDevice::prepareHeader(int slot)
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    if (slot < 0 || slot >= Slots)
        return WaveOutInvalidParameter;
    prepared_[std::size_t(slot)] = true;
    return WaveOutOk;
}

std::int32_t WaveOutDevice::unprepareHeader(int slot)
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    if (slot < 0 || slot >= Slots)
        return WaveOutInvalidParameter;
    std::lock_guard lock(mutex_);
    if (queued_[std::size_t(slot)])
        return WaveOutStillPlaying;
    prepared_[std::size_t(slot)] = false;
    return WaveOutOk;
}

std::int32_t WaveOutDevice::write(int slot, const void* data, int bytes, bool last)
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    if (slot < 0 || slot >= Slots || !prepared_[std::size_t(slot)] || bytes < 0
        || std::size_t(bytes) > scratch_.size())
        return WaveOutInvalidParameter;
    const int sampleBytes = format_.bitsPerSample / 8;
    // Trailing bytes that do not fill a whole frame are not played.
    const int frames = bytes / format_.blockAlign;
    const int samples = frames * format_.channels;
    const auto* in = static_cast<const std::uint8_t*>(data);
    for (int i = 0; i < samples; ++i) {
        // 8-bit PCM is unsigned with 128 as silence, and 16-bit is signed little-endian. Both are
        // scaled to -1..1: byte 0 gives -1.0, and 0x7FFF gives about 0.99997.
        scratch_[std::size_t(i)] = sampleBytes == 1
                                       ? float(int(in[i]) - 128) / 128.0f
                                       : float(qFromLittleEndian<std::int16_t>(in + 2 * i)) / 32768.0f;
    }
    source_->write(scratch_.data(), frames);
    if (last)
        source_->finishWriting();
    std::lock_guard lock(mutex_);
    queued_[std::size_t(slot)] = true;
    // A buffer ends at the total frames written so far, so end frames rise in write order and the
    // watcher can release buffers from the front.
    pending_.push_back({slot, source_->framesWritten()});
    // The watcher may be asleep with nothing pending, so it is woken to pick up the new end frame.
    wake_.notify_all();
    return WaveOutOk;
}

std::int32_t WaveOutDevice::postDone(int slot)
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    std::lock_guard lock(mutex_);
    postDoneLocked(slot);
    return WaveOutOk;
}

// Called with mutex_ held; posting only queues the call, so done runs later on the owner's thread,
// outside the lock.
void WaveOutDevice::postDoneLocked(int slot)
{
    messages_->post([this, slot] {
        if (handlers_.done)
            handlers_.done(slot);
    });
}

std::int32_t WaveOutDevice::reset()
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    // The sound is dropped first, then every pending slot is handed back in write order.
    source_->flush();
    std::lock_guard lock(mutex_);
    while (!pending_.empty()) {
        const int slot = pending_.front().slot;
        pending_.pop_front();
        queued_[std::size_t(slot)] = false;
        postDoneLocked(slot);
    }
    return WaveOutOk;
}

std::int32_t WaveOutDevice::pause()
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    source_->setPaused(true);
    return WaveOutOk;
}

std::int32_t WaveOutDevice::restart()
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    {
        std::lock_guard lock(mutex_);
        // Unpausing under the lock means the watcher, which checks paused() under the same lock,
        // cannot miss the change between its check and its wait.
        source_->setPaused(false);
    }
    wake_.notify_all();
    return WaveOutOk;
}

std::int32_t WaveOutDevice::close()
{
    if (!isOpen())
        return WaveOutInvalidHandle;
    {
        std::lock_guard lock(mutex_);
        if (!pending_.empty())
            return WaveOutStillPlaying;
    }
    abandon();
    messages_->post([this] {
        if (handlers_.closed)
            handlers_.closed();
    });
    return WaveOutOk;
}

void WaveOutDevice::abandon()
{
    // The watcher is joined before the source goes, because it reads source_ on every turn; on a
    // closed device this only clears the flags.
    stopWatching();
    if (source_) {
        output_.removeSource(source_);
        source_.reset();
    }
    std::lock_guard lock(mutex_);
    pending_.clear();
    std::fill(queued_.begin(), queued_.end(), false);
}

void WaveOutDevice::stopWatching()
{
    {
        std::lock_guard lock(mutex_);
        watching_ = false;
    }
    wake_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
}

void WaveOutDevice::watch()
{
    // Asleep until a buffer is queued, then until the sound card should have played
    // the oldest one: an idle device costs nothing beyond its callback.
    std::unique_lock lock(mutex_);
    while (watching_) {
        const std::uint64_t played = source_->framesPlayed();
        while (!pending_.empty() && pending_.front().endFrame <= played) {
            const int slot = pending_.front().slot;
            pending_.pop_front();
            queued_[std::size_t(slot)] = false;
            postDoneLocked(slot);
        }
        // With nothing pending, or while paused, the watcher sleeps until write(), restart() or
        // stopWatching() notifies it.
        if (pending_.empty() || source_->paused()) {
            wake_.wait(lock);
            continue;
        }
        const std::uint64_t left = pending_.front().endFrame - played;
        // Sleeps until the oldest buffer should have been heard, plus 500 microseconds; 4410
        // frames left at 44100 frames per second gives 100,500 microseconds.
        wake_.wait_for(lock, std::chrono::microseconds(std::int64_t(double(left) * 1e6 / source_->deviceFramesPerRealSecond()) + 500));
    }
}

} // namespace aurivo
