/*
 * Mixes every source routed to one device inside the backend's output callback, and keeps that
 * device's clock and meters. Owner threads change the slot table and the owned_ and retired_ lists
 * under ownersMutex_, and pass timed commands to the audio thread through commands_. Each render()
 * drains the commands, arms due leader starts, sums and clips the slots, meters the block, then
 * advances framesRendered_ and callbacksEnded_. collectRetiredLocked, called from addSource,
 * removeSource and post, frees retired sources once callbacksEnded_ has reached the number
 * recorded at their removal.
 */
#include "aurivo/output/device_mixer.h"

#include <algorithm>
#include <cmath>

namespace aurivo {

namespace {

// Just below full scale: a sum of loud sources is held at the edge instead of
// wrapping round when it is turned into integers.
constexpr float ClipLimit = 32767.0f / 32768.0f;
// Meters publish one figure per window of at least this many milliseconds.
constexpr int MeterWindowMs = 50;

std::int64_t steadyNanoseconds(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// Frames the device takes per second of real time: its rate, times the pace of a
// stand-in card that runs an accelerated station.
double framesPerRealSecond(const StreamFormat& format)
{
    // Both factors are kept positive, so the clock conversions never divide by zero. A 48000 Hz
    // card at pace 4 takes 192000 frames per real second.
    return double(std::max(1, format.sampleRate)) * (format.pace > 0 ? format.pace : 1.0);
}

} // namespace

DeviceMixer::~DeviceMixer()
{
    if (stream_)
        stream_->stop();
    stream_.reset();
}

bool DeviceMixer::open(AudioBackend& backend, int deviceIndex, const StreamFormat& format, QString* error)
{
    // Both callbacks capture `this`, which is why the destructor stops the stream before the
    // members go.
    stream_ = backend.openOutput(
        deviceIndex, format, [this](float* out, int frames) { render(out, frames); },
        [this](const QString& description) { deviceFailed(description); }, error);
    if (!stream_)
        return false;
    // The format actually opened is stored, which may differ from the one asked for.
    format_ = stream_->format();
    if (!stream_->start(error)) {
        stream_.reset();
        return false;
    }
    return true;
}

QString DeviceMixer::failure() const
{
    std::lock_guard lock(ownersMutex_);
    return failure_;
}

bool DeviceMixer::addSource(const std::shared_ptr<MixerSource>& source)
{
    std::lock_guard lock(ownersMutex_);
    // Retired sources are trimmed whenever an owner calls in, with no thread of their own.
    collectRetiredLocked();
    if (failed())
        return false;
    for (auto& slot : slots_) {
        if (slot.load(std::memory_order_seq_cst) == nullptr) {
            // The source is owned before it becomes visible in a slot, so the audio thread never
            // sees a source that nothing keeps alive.
            owned_.push_back(source);
            slot.store(source.get(), std::memory_order_seq_cst);
            return true;
        }
    }
    // Returns false when all MaxSources slots are taken.
    return false;
}

void DeviceMixer::removeSource(const std::shared_ptr<MixerSource>& source)
{
    std::lock_guard lock(ownersMutex_);
    bool found = false;
    for (auto& slot : slots_) {
        // The loop does not stop at the first match, so every slot holding this source is cleared.
        if (slot.load(std::memory_order_seq_cst) == source.get()) {
            slot.store(nullptr, std::memory_order_seq_cst);
            found = true;
        }
    }
    if (found) {
        // Both this load and the callbacks' own count and slot reads are sequentially
        // consistent: a callback numbered above `seen` began after the slot was
        // cleared and cannot have picked the source up.
        const std::uint64_t seen = callbacksStarted_.load(std::memory_order_seq_cst);
        retired_.push_back({source, seen});
        // The reference in retired_ now keeps the source alive until the callbacks that could hold
        // it have ended.
        owned_.erase(std::remove(owned_.begin(), owned_.end(), source), owned_.end());
    }
    collectRetiredLocked();
}

void DeviceMixer::collectRetiredLocked()
{
    // For example, a source removed when seven callbacks had begun is freed once callback 7 has
    // ended. A source removed before any callback began records 0 and is freed at once.
    const std::uint64_t ended = callbacksEnded_.load(std::memory_order_acquire);
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(),
                                  [ended](const Retired& r) { return r.lastCallback <= ended; }),
                   retired_.end());
}

std::size_t DeviceMixer::retiredCount() const
{
    std::lock_guard lock(ownersMutex_);
    return retired_.size();
}

bool DeviceMixer::routedLocked(const MixerSource* source) const
{
    return std::any_of(owned_.begin(), owned_.end(), [source](const auto& s) { return s.get() == source; });
}

bool DeviceMixer::post(const Command& command)
{
    std::lock_guard lock(ownersMutex_);
    collectRetiredLocked();
    // Only sources owned here are accepted, so the queue never carries a pointer this mixer does
    // not keep alive.
    if (!routedLocked(command.target) || (command.leader && !routedLocked(command.leader)))
        return false;
    // A full queue writes nothing, and the command is refused.
    return commands_.write(&command, 1) == 1;
}

DeviceMixer::Command DeviceMixer::commandFor(Command::Kind kind, const std::shared_ptr<MixerSource>& source)
{
    Command c;
    c.kind = kind;
    c.target = source.get();
    // The serial lets the audio thread tell this source apart from a later one allocated at the
    // same address.
    c.targetSerial = source ? source->serial() : 0;
    return c;
}

bool DeviceMixer::startAt(const std::shared_ptr<MixerSource>& source, std::uint64_t deviceFrame)
{
    Command c = commandFor(Command::Kind::StartAt, source);
    c.frame = deviceFrame;
    // The command is built even for a null source; only post is skipped.
    return source && post(c);
}

bool DeviceMixer::startWith(const std::shared_ptr<MixerSource>& source, const std::shared_ptr<MixerSource>& leader,
                            std::uint64_t leaderFrames)
{
    if (!source || !leader)
        return false;
    Command c = commandFor(Command::Kind::StartWith, source);
    c.leader = leader.get();
    c.leaderSerial = leader->serial();
    c.frame = leaderFrames;
    return post(c);
}

bool DeviceMixer::cancelStart(const std::shared_ptr<MixerSource>& source)
{
    return source && post(commandFor(Command::Kind::CancelStart, source));
}

bool DeviceMixer::setFade(const std::shared_ptr<MixerSource>& source, const FadeCurve& fade)
{
    Command c = commandFor(Command::Kind::SetFade, source);
    c.fade = fade;
    // The curve given is always marked active, whatever flag the caller set.
    c.fade.active = true;
    return source && post(c);
}

bool DeviceMixer::clearFade(const std::shared_ptr<MixerSource>& source)
{
    return source && post(commandFor(Command::Kind::ClearFade, source));
}

std::int64_t DeviceMixer::frameAt(std::chrono::steady_clock::time_point at) const
{
    const std::int64_t origin = clockOrigin_.load(std::memory_order_acquire);
    const double seconds = double(steadyNanoseconds(at) - origin) / 1e9;
    // For example, a moment 0.5 s after the origin on a 48000 Hz card at pace 1 maps to frame
    // 24000. Moments before the origin give negative frames.
    return std::int64_t(std::llround(seconds * framesPerRealSecond(format_)));
}

std::chrono::steady_clock::time_point DeviceMixer::timeOfFrame(std::uint64_t frame) const
{
    const std::int64_t origin = clockOrigin_.load(std::memory_order_acquire);
    // This is the inverse of frameAt, using the same origin and rate.
    const auto ns = origin + std::int64_t(std::llround(double(frame) * 1e9 / framesPerRealSecond(format_)));
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

OutputLevels DeviceMixer::levels() const
{
    // Each figure is one atomic; a reader between two windows may pair a peak with the
    // next window's RMS, which a meter cannot show.
    return {peak_.load(std::memory_order_acquire), rms_.load(std::memory_order_acquire),
            meterWindows_.load(std::memory_order_acquire)};
}

// A command's pointer is trusted only if it is still in a slot and carries the serial recorded
// when the command was made.
MixerSource* DeviceMixer::present(MixerSource* source, std::uint64_t serial) const noexcept
{
    if (!source)
        return nullptr;
    for (const auto& slot : slots_) {
        // Only a source still in a slot is dereferenced: it cannot be freed before
        // this callback ends.
        if (slot.load(std::memory_order_seq_cst) == source)
            return source->serial() == serial ? source : nullptr;
    }
    return nullptr;
}

void DeviceMixer::applyCommands() noexcept
{
    while (commands_.readable() > 0) {
        const Command c = commands_.peek(0);
        // The command was copied out before skip, so the ring entry can be reused at once.
        commands_.skip(1);
        MixerSource* target = present(c.target, c.targetSerial);
        if (!target)
            continue;
        switch (c.kind) {
        case Command::Kind::StartAt:
            target->armStart(c.frame);
            break;
        case Command::Kind::StartWith:
            // The command takes the first entry that is empty or already holds this target.
            for (auto& pending : leaderStarts_) {
                if (pending.target == nullptr || pending.target == target) {
                    pending = {target, c.targetSerial, c.leader, c.leaderSerial, c.frame};
                    break;
                }
            }
            break;
        case Command::Kind::CancelStart:
            target->cancelStart();
            // Cancelling clears both an armed start and any pending wait on a leader.
            for (auto& pending : leaderStarts_)
                if (pending.target == target)
                    pending = {};
            break;
        case Command::Kind::SetFade:
            target->setFade(c.fade);
            break;
        case Command::Kind::ClearFade:
            target->clearFade();
            break;
        }
    }
}

void DeviceMixer::resolveLeaderStarts(std::uint64_t blockStart, int frames) noexcept
{
    for (auto& pending : leaderStarts_) {
        if (!pending.target)
            continue;
        MixerSource* target = present(pending.target, pending.targetSerial);
        MixerSource* leader = present(pending.leader, pending.leaderSerial);
        // A target or leader that was removed, or replaced at its address, drops the pending
        // start.
        if (!target || !leader) {
            pending = {};
            continue;
        }
        // A paused leader does not move towards the frame: the start waits with it.
        if (leader->paused())
            continue;
        const std::uint64_t played = leader->framesPlayed();
        const std::uint64_t ahead = pending.leaderFrames > played ? pending.leaderFrames - played : 0;
        if (ahead < std::uint64_t(frames)) {
            // For example, leaderFrames 10000, with 9700 played and a 512-frame block starting at
            // device frame 200000, gives ahead 300 and arms frame 200300. A leader already past
            // the mark arms blockStart itself.
            target->armStart(blockStart + ahead);
            pending = {};
        }
    }
}

void DeviceMixer::measure(const float* out, std::size_t samples, int frames) noexcept
{
    // A silent block (out null) adds frames but no squares, which pulls the window's RMS down.
    for (std::size_t i = 0; out && i < samples; ++i) {
        meterPeak_ = std::max(meterPeak_, std::fabs(out[i]));
        meterSquares_ += double(out[i]) * double(out[i]);
    }
    meterFrames_ += frames;
    // At 48000 Hz a window needs 2400 frames (2400 * 1000 = 50 * 48000), so 512-frame blocks
    // publish after five blocks, 2560 frames.
    if (meterFrames_ * 1000 < MeterWindowMs * std::max(1, format_.sampleRate))
        return;
    const int channels = std::max(1, format_.channels);
    peak_.store(meterPeak_, std::memory_order_release);
    // RMS is taken over every sample in the window: frames times channels.
    rms_.store(float(std::sqrt(meterSquares_ / (double(meterFrames_) * channels))), std::memory_order_release);
    meterWindows_.fetch_add(1, std::memory_order_acq_rel);
    meterPeak_ = 0;
    meterSquares_ = 0;
    meterFrames_ = 0;
}

void DeviceMixer::render(float* out, int frames) noexcept
{
    // Numbers start at 1. The sequentially consistent increment pairs with removeSource's load of
    // this counter.
    const std::uint64_t number = callbacksStarted_.fetch_add(1, std::memory_order_seq_cst) + 1;
    const std::uint64_t blockStart = framesRendered_.load(std::memory_order_relaxed);
    {
        // The device's clock as the callbacks see it, smoothed over their jitter.
        const auto now = steadyNanoseconds(std::chrono::steady_clock::now());
        // The origin is the moment frame 0 would have played, if every frame so far took its
        // nominal time.
        const auto origin = now - std::int64_t(double(blockStart) * 1e9 / framesPerRealSecond(format_));
        const auto previous = clockOrigin_.load(std::memory_order_relaxed);
        const bool far = previous == 0 || std::llabs(origin - previous) > 50'000'000;
        // On the first callback, or a jump of more than 50 ms, the origin is reset outright.
        // Otherwise it moves a sixteenth of the way, so an error of 1.6 ms shifts it by 0.1 ms.
        clockOrigin_.store(far ? origin : previous + (origin - previous) / 16, std::memory_order_release);
    }
    // Commands are applied before leader starts and mixing, so a start posted in time takes effect
    // within this block.
    applyCommands();
    resolveLeaderStarts(blockStart, frames);

    const int channels = std::max(1, format_.channels);
    const std::size_t samples = std::size_t(frames) * std::size_t(channels);
    // The buffer is zeroed because sources are summed into it.
    std::fill(out, out + samples, 0.0f);
    bool mixed = false;
    for (auto& slot : slots_) {
        if (MixerSource* source = slot.load(std::memory_order_seq_cst)) {
            source->mixInto(out, frames, channels, blockStart);
            mixed = true;
        }
    }
    // An idle device costs no more than filling its buffer with silence.
    if (mixed) {
        for (std::size_t i = 0; i < samples; ++i)
            out[i] = std::clamp(out[i], -1.0f, ClipLimit);
    }
    measure(mixed ? out : nullptr, samples, frames);
    // callbacksEnded_ is stored last, so a retired source is freed only after this callback's last
    // use of it.
    framesRendered_.store(blockStart + std::uint64_t(frames), std::memory_order_release);
    callbacksEnded_.store(number, std::memory_order_release);
}

void DeviceMixer::deviceFailed(const QString& description)
{
    std::vector<std::shared_ptr<MixerSource>> affected;
    {
        std::lock_guard lock(ownersMutex_);
        // Only the first failure is recorded and reported; later calls return here.
        if (failed_.exchange(true))
            return;
        failure_ = description;
        // The copy lets each reportDeviceError run outside the mutex and keeps those sources alive
        // meanwhile, even if they are removed concurrently.
        affected = owned_;
    }
    for (const auto& source : affected)
        source->reportDeviceError(description);
}

} // namespace aurivo
