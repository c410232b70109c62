/*
 * Plays one audio source on one output device through a worker thread. Control calls such as load,
 * play, seek and setDevice post numbered Requests. The worker applies the newest one, builds a
 * mixer source for it and keeps that source's ring filled ahead of what is heard. Only one pending
 * request is held under mutex_, and comparing applied_ with requestCount_ tells whether the heard
 * state already matches the last call. The worker reports a source's end through events_.ended
 * with its request number, which takeEnded accepts only for the current request. A deck without an
 * output runs no worker and only measures lengths.
 */
#include "player/players/deck.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/device_mixer.h"
#include "aurivo/output/mixer_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace zarvo {

namespace {

constexpr int kChunkFrames = 1024;
// Up to half a second is decoded ahead of what is heard.
constexpr double kAheadSeconds = 0.5;
// While a timed start is armed the source is held silent and no callback wakes the
// worker, so it looks again this often to refill once the start has been heard.
constexpr auto kArmedLook = std::chrono::milliseconds(20);

// How long the card of `mix` takes to play `frames`, in real time.
std::chrono::microseconds framesToTime(std::uint64_t frames, const aurivo::MixerSource& mix)
{
    // The rate is floored at 1 so the division cannot be by zero, and a millisecond is added so a
    // wait ends after the frames are played; for example 24000 frames at 48000 per second wait 501
    // ms.
    const double perSecond = std::max(1.0, mix.deviceFramesPerRealSecond());
    return std::chrono::microseconds(std::int64_t(double(frames) * 1e6 / perSecond) + 1000);
}

} // namespace

Deck::Deck(aurivo::AudioOutput* output, int deviceIndex, Events events)
    : output_(output), events_(std::move(events)), deviceIndex_(deviceIndex)
{
    // Without an output there is no worker, so each path that posts a request checks output_
    // first.
    if (output_)
        worker_ = std::thread([this] { workerLoop(); });
}

Deck::~Deck()
{
    {
        std::lock_guard lock(mutex_);
        // quit_ is set under the lock so the worker sees it when it next checks, and abortConnect_
        // breaks off a stream connection in progress before the join.
        quit_ = true;
    }
    abortConnect_.store(true);
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    // The source is removed only after the worker has ended, so nothing writes to it any more.
    if (output_ && sound_.mix)
        output_->removeSource(sound_.mix);
}

void Deck::noteError(const QString& text)
{
    {
        std::lock_guard lock(mutex_);
        // Only the first error is stored and passed to deviceError; later ones return here.
        if (!deviceError_.isEmpty())
            return;
        deviceError_ = text;
    }
    if (events_.deviceError)
        events_.deviceError(text);
}

QString Deck::deviceError() const
{
    std::lock_guard lock(mutex_);
    return deviceError_;
}

std::optional<Deck::Sound> Deck::currentSound() const
{
    std::lock_guard lock(mutex_);
    // No sound is given while a request waits, because that request replaces it; the Sound is
    // returned by value so callers can use it outside the lock.
    if (request_ || !sound_.mix)
        return std::nullopt;
    return sound_;
}

bool Deck::requestPending() const
{
    // Acquire pairs with the release store in apply, so once this is false the measured length
    // published there is visible too.
    return applied_.load(std::memory_order_acquire) < requestCount_;
}

void Deck::post(Request request)
{
    // Numbers count from 1, so a loadRequest_ of 0 means no load waits to be measured; the fade
    // record is dropped because the request will bring a new sound.
    request.number = ++requestCount_;
    fadeSent_ = {};
    // A file that was never opened is let go after the lock, not under it.
    std::optional<Request> displaced;
    {
        std::lock_guard lock(mutex_);
        // Only the newest place matters; a file still waiting to be opened stays.
        if (request_ && !request.source && !request.unload)
            request.source = std::move(request_->source);
        // A stream connection still waiting is kept the same way, unless the new request brings
        // its own source or unloads.
        if (request_ && !request.source && !request.unload && request.stream.isEmpty())
            request.stream = request_->stream;
        // The displaced request, with any source it still held, is destroyed when the function
        // returns, after the lock is released.
        displaced = std::move(request_);
        request_ = std::move(request);
        // What is heard of the old place stops at once, not when the worker gets to it.
        if (sound_.mix && !playing_.load())
            sound_.mix->setPaused(true);
    }
    // Setting abortConnect_ breaks off a stream connection the worker may be blocked in, so the
    // new request is taken promptly.
    abortConnect_.store(true);
    wake_.notify_all();
}

bool Deck::load(const QString& path)
{
    // Every load resets the name, length, position and stream state first, so a failed load leaves
    // the deck empty.
    playing_.store(false);
    fileName_.clear();
    lengthSeconds_ = 0;
    loadRequest_ = 0;
    requestedSeconds_ = 0;
    streamAddress_.clear();
    streamConnected_ = false;
    if (aurivo::FfmpegAudioReader::isStreamAddress(path)) {
        // A stream connects when it is first played, so that what is heard is live.
        fileName_ = path;
        streamAddress_ = path;
        if (output_) {
            Request request;
            request.unload = true;
            post(std::move(request));
        }
        // A stream returns true without contacting the server, and its length stays 0.
        return true;
    }
    std::unique_ptr<DeckSource> source;
    if (!path.isEmpty()) {
        // The header only: the length is needed at once; the converter, decoding and
        // counting a length the header only estimates wait for the worker. A silent
        // deck has no worker and only measures, so it counts here.
        source = std::make_unique<DeckSource>();
        if (source->open(path, output_ ? DeckSource::LengthRule::FromHeader : DeckSource::LengthRule::Counted)) {
            fileName_ = path;
            lengthSeconds_ = source->lengthSeconds();
        } else {
            source.reset();
        }
    }
    // An empty path counts as success; a path that will not open returns false. In both cases the
    // worker is told to unload.
    const bool loaded = path.isEmpty() || source;
    if (output_) {
        Request request;
        request.unload = !source;
        request.source = std::move(source);
        request.device = deviceIndex_;
        post(std::move(request));
        // loadRequest_ ties lengthSeconds() to this load, so the worker's counted length replaces
        // the header's only once the worker reaches this request or a newer one.
        loadRequest_ = requestCount_;
    }
    return loaded;
}

void Deck::play()
{
    if (fileName_.isEmpty())
        return;
    playing_.store(true);
    // Only the first play of a stream posts its connection; later plays unpause as a file does.
    if (!streamAddress_.isEmpty() && !streamConnected_ && output_) {
        streamConnected_ = true;
        Request request;
        request.stream = streamAddress_;
        request.device = deviceIndex_;
        post(std::move(request));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // While a request is pending nothing is unpaused here; apply reads playing_ and unpauses
        // the new sound itself.
        if (sound_.mix && !request_)
            sound_.mix->setPaused(false);
    }
    wake_.notify_all();
}

void Deck::pause()
{
    playing_.store(false);
    {
        std::lock_guard lock(mutex_);
        if (sound_.mix)
            sound_.mix->setPaused(true);
    }
    wake_.notify_all();
}

void Deck::stop()
{
    pause();
    if (!streamAddress_.isEmpty()) {
        // A stopped stream lets its connection go; the next play connects afresh.
        if (streamConnected_ && output_) {
            streamConnected_ = false;
            Request request;
            request.unload = true;
            post(std::move(request));
        }
        return;
    }
    // A file rewinds through a seek, so its position reads 0 at once through requestedSeconds_.
    seek(0);
}

bool Deck::isPlaying() const
{
    return playing_.load();
}

double Deck::positionSeconds() const
{
    // While a request is pending the asked-for place is reported, not what the old sound is
    // playing.
    if (!output_ || requestPending())
        return requestedSeconds_;
    std::lock_guard lock(mutex_);
    const double length = lengthSeconds();
    if (!sound_.mix)
        return sourceDone_.load() ? length : sound_.baseSeconds;
    // Heard time is frames played at the device rate added to the start place; starting at 30 s
    // with 96000 frames played at 48000 Hz gives 32 s, capped at the length.
    const double heard = double(sound_.mix->framesPlayed()) / sound_.mix->deviceRate();
    // A stream has no length to stop at.
    return length > 0 ? std::min(sound_.baseSeconds + heard, length) : sound_.baseSeconds + heard;
}

double Deck::lengthSeconds() const
{
    // Once the worker has taken this load, its figure is the counted one.
    if (loadRequest_ != 0 && measuredRequest_.load(std::memory_order_acquire) >= loadRequest_)
        return measuredLengthSeconds_.load(std::memory_order_relaxed);
    return lengthSeconds_;
}

void Deck::seek(double seconds)
{
    if (fileName_.isEmpty())
        return;
    // The place is clamped into 0..length, so a stream, whose length is 0, always seeks to 0.
    requestedSeconds_ = std::clamp(seconds, 0.0, lengthSeconds());
    if (!output_)
        return;
    Request request;
    request.seconds = requestedSeconds_;
    request.device = deviceIndex_;
    post(std::move(request));
}

void Deck::setVolume(int hundredthsOfDecibel)
{
    // The level is in hundredths of a decibel, from -10000 to 0; it is kept atomically so apply
    // can give a new sound the same level.
    volume_.store(std::clamp(hundredthsOfDecibel, -10000, 0));
    std::lock_guard lock(mutex_);
    if (sound_.mix)
        sound_.mix->setVolume(volume_.load());
}

bool Deck::setDevice(int deviceIndex)
{
    if (deviceIndex == deviceIndex_)
        return true;
    // An index outside the output's devices is refused; a deck without an output takes any index.
    if (output_ && (deviceIndex < 0 || deviceIndex >= output_->outputDevices().size()))
        return false;
    // A loaded deck re-posts a seek to where it is now, so apply rebuilds its sound on the new
    // device at that place.
    const double at = positionSeconds();
    deviceIndex_ = deviceIndex;
    if (!fileName_.isEmpty())
        seek(at);
    return true;
}

bool Deck::takeEnded(std::uint64_t request)
{
    // Only the newest request's end counts, once, and only while playing; ends from earlier places
    // or a paused deck are ignored. Taking the end pauses the deck.
    if (request != requestCount_ || endedTaken_ == request || !playing_.load())
        return false;
    endedTaken_ = request;
    pause();
    return true;
}

bool Deck::armStart(Deck& leader, double leaderSeconds)
{
    // Arming needs both decks settled with a sound on a mixer, and this deck not already playing.
    if (!output_ || playing_.load() || requestPending() || leader.requestPending())
        return false;
    const std::optional<Sound> own = currentSound();
    const std::optional<Sound> lead = leader.currentSound();
    if (!own || !lead || !own->mixer || !lead->mixer)
        return false;
    // The leader's place becomes frames from the start of its sound: 12.5 s against a base of 10 s
    // at 48000 Hz gives 120000, and a place before the base gives 0.
    const auto leaderFrames = std::uint64_t(
        std::max<std::int64_t>(0, std::llround((leaderSeconds - lead->baseSeconds) * lead->mix->deviceRate())));
    // On a shared mixer the start is tied directly to the leader's frame count.
    if (own->mixer == lead->mixer)
        return markArmed(own->mixer->startWith(own->mix, lead->mix, leaderFrames));
    // Another card: the frame the leader's card reaches then, in time, and that time
    // on this card's clock.
    const std::uint64_t rendered = lead->mixer->framesRendered();
    const std::uint64_t played = lead->mix->framesPlayed();
    // For example 500000 frames rendered, 100000 played and a leader frame of 120000 give device
    // frame 520000; a negative result is taken as 0.
    const auto leaderDeviceFrame = std::int64_t(rendered) + (std::int64_t(leaderFrames) - std::int64_t(played));
    const auto at = lead->mixer->timeOfFrame(std::uint64_t(std::max<std::int64_t>(0, leaderDeviceFrame)));
    const std::int64_t frame = own->mixer->frameAt(at);
    return markArmed(own->mixer->startAt(own->mix, std::uint64_t(std::max<std::int64_t>(0, frame))));
}

bool Deck::markArmed(bool armed)
{
    if (armed) {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    // The worker is woken either way, so it chooses its next wait with the current armed_.
    wake_.notify_all();
    return armed;
}

void Deck::cancelStart()
{
    const std::optional<Sound> own = currentSound();
    if (!own || !own->mixer)
        return;
    own->mixer->cancelStart(own->mix);
    {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }
    // Heard already but never asked for: silence it and put it back where it was.
    if (!playing_.load() && own->mix->startedAtDeviceFrame() >= 0) {
        pause();
        seek(own->baseSeconds);
    }
}

void Deck::setFade(double startSeconds, double lengthSeconds, double fromLevel, double toLevel)
{
    const std::optional<Sound> own = currentSound();
    if (!own || !own->mixer)
        return;
    const FadeSent wanted{own->mix->serial(), startSeconds, lengthSeconds, fromLevel, toLevel};
    // An identical fade for the same sound is not sent again, so a caller may repeat it each tick;
    // a new sound has a new serial and gets it.
    if (wanted.serial == fadeSent_.serial && wanted.start == fadeSent_.start && wanted.length == fadeSent_.length
        && wanted.from == fadeSent_.from && wanted.to == fadeSent_.to)
        return;
    const int rate = own->mix->deviceRate();
    aurivo::FadeCurve fade;
    // Times are counted in the sound's own frames: a fade from 40 s on a sound based at 30 s at
    // 48000 Hz starts at frame 480000.
    fade.startFrame = std::llround((startSeconds - own->baseSeconds) * rate);
    fade.lengthFrames = std::uint64_t(std::max<long long>(0, std::llround(lengthSeconds * rate)));
    fade.fromLevel = fromLevel;
    fade.toLevel = toLevel;
    // fadeSent_ changes only when the mixer accepts, so a refused fade is sent again on the next
    // call.
    if (own->mixer->setFade(own->mix, fade))
        fadeSent_ = wanted;
}

void Deck::clearFade()
{
    // A default fadeSent_ (serial 0) means there is nothing to clear.
    if (fadeSent_.serial == 0)
        return;
    const std::optional<Sound> own = currentSound();
    // The fade is cleared on the mixer only if it belongs to the sound still in place; otherwise
    // that sound was already replaced.
    if (own && own->mixer && own->mix->serial() == fadeSent_.serial)
        own->mixer->clearFade(own->mix);
    fadeSent_ = {};
}

void Deck::apply(Request& request)
{
    std::shared_ptr<aurivo::MixerSource> old;
    {
        std::lock_guard lock(mutex_);
        // The old sound is taken out under the lock, so control calls see no sound, and it is
        // removed from the output outside the lock.
        old = std::move(sound_.mix);
        sound_ = {};
    }
    if (old)
        output_->removeSource(old);
    // A request with no unload, no source and no stream keeps source_, as a seek or a device
    // change on the same file does.
    if (request.unload)
        source_.reset();
    else if (request.source)
        source_ = std::move(request.source);
    else if (!request.stream.isEmpty())
        connect(request.stream);

    Sound sound;
    sound.baseSeconds = request.seconds;
    workingRequest_ = request.number;
    totalFrames_ = 0;
    // endReported_ true means no end is pending; only a source that runs out or cannot start sets
    // it false.
    endReported_ = true;
    bool done = false;
    if (!source_ && !request.stream.isEmpty()) {
        done = true;  // a stream that could not connect ends at once
        endReported_ = false;
    }
    // Here the worker counts the length the header only estimated, and publishes it with release
    // so lengthSeconds sees it once measuredRequest_ reaches the load.
    if (source_ && !source_->isStream() && source_->prepare()) {
        measuredLengthSeconds_.store(source_->lengthSeconds(), std::memory_order_relaxed);
        measuredRequest_.store(request.number, std::memory_order_release);
    }
    if (source_) {
        // The start place is clamped to the source's length before seeking.
        sound.baseSeconds = std::clamp(request.seconds, 0.0, source_->lengthSeconds());
        if (!source_->seek(sound.baseSeconds)) {
            done = true;  // at or past the end: nothing left to hear
            endReported_ = false;
        } else {
            QString error;
            // The ring holds kAheadSeconds at the source's rate, for example 22050 frames at 44100
            // Hz, and device errors go through noteError.
            sound.mix = output_->addSource(
                request.device, source_->sampleRate(), source_->channels(),
                std::size_t(source_->sampleRate() * kAheadSeconds), [this](const QString& text) { noteError(text); },
                &error, volume_.load(), true);
            if (sound.mix)
                sound.mixer = output_->mixerOf(sound.mix);
            else
                noteError(error);
        }
    }
    std::lock_guard lock(mutex_);
    sourceDone_.store(done);
    armed_ = false;
    sound_ = sound;
    if (sound_.mix) {
        sound_.mix->setVolume(volume_.load());
        // The new sound follows playing_: a play() made while the request was pending starts it,
        // otherwise it stays paused.
        sound_.mix->setPaused(!playing_.load());
    }
    // This is stored last, after sound_ is set, so requestPending turns false only when the new
    // sound can be seen.
    applied_.store(request.number, std::memory_order_release);
}

void Deck::connect(const QString& address)
{
    source_ = std::make_unique<DeckSource>();
    // The flag is cleared before the check below, so any request posted from now on sets it again
    // and breaks openStream off.
    abortConnect_.store(false);
    {
        // A request posted before the flag was cleared would not cut this short.
        std::lock_guard lock(mutex_);
        if (request_ || quit_) {
            source_.reset();
            return;
        }
    }
    if (!source_->openStream(address, &abortConnect_))
        source_.reset();
}

bool Deck::produce()
{
    std::shared_ptr<aurivo::MixerSource> mix;
    {
        std::lock_guard lock(mutex_);
        mix = sound_.mix;
    }
    const double ratio = double(mix->deviceRate()) / source_->sampleRate();
    // A chunk is read only if the ring has room for it after resampling, with 64 frames to spare;
    // 1024 frames going from 44100 to 48000 Hz need 1115 + 64 = 1179.
    const auto needed = std::size_t(std::ceil(kChunkFrames * ratio)) + 64;
    if (mix->writableFrames() < needed)
        return false;
    buffer_.resize(std::size_t(kChunkFrames) * std::size_t(source_->channels()));
    const int frames = source_->read(buffer_.data(), kChunkFrames);
    mix->write(buffer_.data(), frames);
    // The total written here is the count framesPlayed must reach before the worker reports the
    // end.
    if (source_->atEnd()) {
        mix->finishWriting();
        totalFrames_ = mix->framesWritten();
        endReported_ = false;
        sourceDone_.store(true);
    }
    return true;
}

void Deck::workerLoop()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (request_) {
            Request request = std::move(*request_);
            request_.reset();
            lock.unlock();
            apply(request);
            lock.lock();
            continue;
        }
        const std::shared_ptr<aurivo::MixerSource> mix = sound_.mix;
        // A sound that is no longer paused has begun playing, so no timed start waits any more.
        if (mix && !mix->paused())
            armed_ = false;
        if (mix && source_ && !sourceDone_.load()) {
            // Fill the ring when half of it is free: a few wakes a second per deck.
            const std::size_t capacity = mix->capacityFrames();
            const std::size_t writable = mix->writableFrames();
            // For example a ring of 22050 frames is refilled once 11025 or more are free.
            if (writable * 2 >= capacity) {
                lock.unlock();
                // produce runs without the lock, checking between chunks for a new request or quit
                // so either is taken without waiting for the ring to fill.
                while (produce() && !sourceDone_.load()) {
                    std::lock_guard check(mutex_);
                    if (request_ || quit_)
                        break;
                }
                lock.lock();
                continue;
            }
            if (!mix->paused())
                wake_.wait_for(lock, framesToTime(capacity / 2 - writable, *mix));
            else if (armed_)
                wake_.wait_for(lock, kArmedLook);
            else
                wake_.wait(lock);  // held: play() wakes it
            continue;
        }
        // The end is reported once every written frame has played, or at once when there is no
        // sound, as after a failed seek or connection.
        if (!endReported_ && (sourceDone_.load() || !mix)) {
            const std::uint64_t played = mix ? mix->framesPlayed() : 0;
            if (!mix || played >= totalFrames_) {
                endReported_ = true;
                const std::uint64_t number = workingRequest_;
                lock.unlock();
                // ended is called without the lock and with the number of the request this sound
                // belongs to, which takeEnded uses to skip stale ends.
                if (events_.ended)
                    events_.ended(number);
                lock.lock();
                continue;
            }
            if (!mix->paused())
                wake_.wait_for(lock, framesToTime(totalFrames_ - played, *mix));
            else if (armed_)
                wake_.wait_for(lock, kArmedLook);
            else
                wake_.wait(lock);
            continue;
        }
        // With nothing to fill and no end pending, the worker sleeps until a post, play, pause or
        // quit wakes it.
        wake_.wait(lock);
    }
}

} // namespace zarvo
