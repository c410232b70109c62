#pragma once

#include "player/players/deck_source.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace aurivo {
class AudioOutput;
class MixerSource;
} // namespace aurivo

namespace zarvo {

// One deck of the engine, routed to one output device. The UI thread loads, starts,
// pauses, seeks and sets the volume; a worker thread decodes ahead into the device
// mixer's lock-free ring; the device's real-time callback mixes it with every other
// deck on that device. A load or a seek starts a fresh mixer source, so nothing of
// the old position is ever heard and positions count from the new start.
class Deck
{
public:
    // `output` may be null: the deck then loads and measures files but stays silent.
    Deck(aurivo::AudioOutput* output, int deviceIndex);
    ~Deck();
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    // Loads a file stopped at its start (empty path: unloads). False when it cannot be
    // decoded; the deck is then empty.
    bool load(const QString& path);
    const QString& fileName() const { return fileName_; }
    double lengthSeconds() const { return source_.lengthSeconds(); }
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    double positionSeconds() const;
    void seek(double seconds);
    void setVolume(int hundredthsOfDecibel);
    // Moves the deck to another device, keeping its place; false when that device
    // cannot be opened (the deck stays where it was).
    bool setDevice(int deviceIndex);
    // True once when the file has been heard to its end; the deck is then paused.
    bool takeEnded();
    // The first device error met, for the error log.
    QString deviceError() const;

private:
    void startAt(double seconds);
    void stopWorker();
    void workerLoop();
    void noteError(const QString& text);

    aurivo::AudioOutput* output_;
    int deviceIndex_;
    QString fileName_;
    DeckSource source_;  // touched by the worker only while it runs
    std::shared_ptr<aurivo::MixerSource> mix_;
    double baseSeconds_ = 0;
    bool playing_ = false;
    int volume_ = 0;

    std::thread worker_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> sourceDone_{false};
    std::atomic<std::uint64_t> totalFrames_{0};
    std::mutex wakeMutex_;
    std::condition_variable wake_;

    mutable std::mutex errorMutex_;
    QString deviceError_;
};

} // namespace zarvo
