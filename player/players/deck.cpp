#include "player/players/deck.h"

#include "aurivo/output/audio_output.h"
#include "aurivo/output/mixer_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zarvo {

namespace {

constexpr int kChunkFrames = 1024;
// Up to half a second is decoded ahead of what is heard.
constexpr double kAheadSeconds = 0.5;

} // namespace

Deck::Deck(aurivo::AudioOutput* output, int deviceIndex) : output_(output), deviceIndex_(deviceIndex) {}

Deck::~Deck()
{
    stopWorker();
    if (output_ && mix_)
        output_->removeSource(mix_);
}

void Deck::stopWorker()
{
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(wakeMutex_);
        quit_.store(true);
    }
    wake_.notify_all();
    worker_.join();
    quit_.store(false);
}

void Deck::noteError(const QString& text)
{
    std::lock_guard lock(errorMutex_);
    if (deviceError_.isEmpty())
        deviceError_ = text;
}

QString Deck::deviceError() const
{
    std::lock_guard lock(errorMutex_);
    return deviceError_;
}

void Deck::startAt(double seconds)
{
    stopWorker();
    if (output_ && mix_)
        output_->removeSource(mix_);
    mix_.reset();
    sourceDone_.store(false);
    totalFrames_.store(0);
    baseSeconds_ = std::clamp(seconds, 0.0, lengthSeconds());
    if (fileName_.isEmpty())
        return;
    if (!source_.seek(baseSeconds_)) {
        sourceDone_.store(true);  // at or past the end: nothing left to hear
        return;
    }
    if (!output_)
        return;
    QString error;
    mix_ = output_->addSource(deviceIndex_, source_.sampleRate(), source_.channels(),
                              size_t(source_.sampleRate() * kAheadSeconds),
                              [this](const QString& text) { noteError(text); }, &error);
    if (!mix_) {
        noteError(error);
        return;
    }
    mix_->setPaused(!playing_);
    mix_->setVolume(volume_);
    worker_ = std::thread([this] { workerLoop(); });
}

bool Deck::load(const QString& path)
{
    playing_ = false;
    stopWorker();
    fileName_.clear();
    source_.close();
    bool loaded = true;
    if (!path.isEmpty()) {
        loaded = source_.open(path);
        if (loaded)
            fileName_ = path;
    }
    startAt(0);
    return loaded;
}

void Deck::play()
{
    if (fileName_.isEmpty())
        return;
    playing_ = true;
    if (mix_)
        mix_->setPaused(false);
}

void Deck::pause()
{
    playing_ = false;
    if (mix_)
        mix_->setPaused(true);
}

double Deck::positionSeconds() const
{
    if (!mix_)
        return sourceDone_.load() ? lengthSeconds() : baseSeconds_;
    const double heard = double(mix_->framesPlayed()) / mix_->deviceRate();
    return std::min(baseSeconds_ + heard, lengthSeconds());
}

void Deck::seek(double seconds)
{
    if (!fileName_.isEmpty())
        startAt(seconds);
}

void Deck::setVolume(int hundredthsOfDecibel)
{
    volume_ = std::clamp(hundredthsOfDecibel, -10000, 0);
    if (mix_)
        mix_->setVolume(volume_);
}

bool Deck::setDevice(int deviceIndex)
{
    if (deviceIndex == deviceIndex_)
        return true;
    if (output_ && (deviceIndex < 0 || deviceIndex >= output_->outputDevices().size()))
        return false;
    const double at = positionSeconds();
    deviceIndex_ = deviceIndex;
    startAt(at);
    return true;
}

bool Deck::takeEnded()
{
    if (!playing_ || !sourceDone_.load(std::memory_order_acquire))
        return false;
    if (mix_ && mix_->framesPlayed() < totalFrames_.load(std::memory_order_acquire))
        return false;
    pause();
    return true;
}

void Deck::workerLoop()
{
    std::vector<float> buffer(size_t(kChunkFrames) * size_t(source_.channels()));
    const double ratio = double(mix_->deviceRate()) / source_.sampleRate();
    const auto needed = size_t(std::ceil(kChunkFrames * ratio)) + 64;
    while (!quit_.load()) {
        if (mix_->writableFrames() < needed) {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return quit_.load(); });
            continue;
        }
        const int frames = source_.read(buffer.data(), kChunkFrames);
        mix_->write(buffer.data(), frames);
        if (source_.atEnd()) {
            mix_->finishWriting();
            totalFrames_.store(mix_->framesWritten(), std::memory_order_release);
            sourceDone_.store(true, std::memory_order_release);
            return;
        }
    }
}

} // namespace zarvo
