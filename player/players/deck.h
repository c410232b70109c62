#pragma once

#include "player/players/deck_source.h"

#include "aurivo/decoders/ffmpeg_audio_reader.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace aurivo {
class AudioOutput;
class DeviceMixer;
class MixerSource;
} // namespace aurivo

namespace zarvo {

// One deck of the engine, routed to one output device. The window thread loads,
// starts, pauses, seeks and sets the volume, and every one of those calls returns at
// once: the deck's worker thread (one for the deck's life, asleep unless it has work)
// opens the decoder's position, decodes ahead into the device mixer's lock-free ring
// and reports the end of the file as an event. A load or a seek starts a fresh mixer
// source, so nothing of the old position is ever heard and positions count from the
// new start; the fresh source is heard at the deck's volume from its first sample.
class Deck
{
public:
    struct Events
    {
        // From the worker: the file has been heard to its end. Carries the request
        // number it belongs to, for takeEnded().
        std::function<void(std::uint64_t request)> ended;
        // From the worker or a device: the first device error met.
        std::function<void(const QString& description)> deviceError;
    };

    // `output` may be null: the deck then loads and measures files but stays silent.
    Deck(aurivo::AudioOutput* output, int deviceIndex, Events events = {});
    ~Deck();
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    // Loads a file stopped at its start (empty path: unloads). Only the header is read
    // here; false when no decoder takes the file, the deck is then empty. An http,
    // https or mms address is a stream: the worker connects to it, and the deck has no
    // length.
    bool load(const QString& path);
    const QString& fileName() const { return fileName_; }
    // The header's length until the worker has counted the file (an MP3 is read to its
    // end for that), then the counted one.
    double lengthSeconds() const;
    void play();
    void pause();
    // Pauses and rewinds to the start.
    void stop();
    // Told to play (a timed start that has been heard is not counted until play()).
    bool isPlaying() const;
    double positionSeconds() const;
    void seek(double seconds);
    void setVolume(int hundredthsOfDecibel);
    // Moves the deck to another device, keeping its place; false when there is no
    // such device.
    bool setDevice(int deviceIndex);
    int deviceIndex() const { return deviceIndex_; }
    // True once per end when `request` is the deck's current one and it was playing;
    // the deck is then paused.
    bool takeEnded(std::uint64_t request);
    QString deviceError() const;

    // Starts this (stopped) deck on the frame on which `leader` reaches `leaderSeconds`.
    // Same device: exact to the frame; another device: at the best estimate of that
    // device's clock. False when either deck has no sound routed yet.
    bool armStart(Deck& leader, double leaderSeconds);
    void cancelStart();
    // Fades along the shaped curve, from the deck position `startSeconds` over
    // `lengthSeconds`, between two levels in hundredths of a decibel. Posting the same
    // fade again costs nothing.
    void setFade(double startSeconds, double lengthSeconds, double fromLevel, double toLevel);
    void clearFade();

private:
    struct Request
    {
        std::uint64_t number = 0;
        std::unique_ptr<DeckSource> source;  // a new file, or null to keep the current one
        QString stream;                      // or a stream to connect to
        bool unload = false;
        double seconds = 0;
        int device = 0;
    };
    struct Sound
    {
        std::shared_ptr<aurivo::MixerSource> mix;
        aurivo::DeviceMixer* mixer = nullptr;
        double baseSeconds = 0;
    };

    void post(Request request);
    void workerLoop();
    void apply(Request& request);
    // Decodes a chunk; false when nothing can be written now.
    bool produce();
    // Connects the worker's source to a stream.
    void connect(const QString& address);
    void noteError(const QString& text);
    std::optional<Sound> currentSound() const;
    bool requestPending() const;
    bool markArmed(bool armed);

    aurivo::AudioOutput* output_;
    Events events_;

    // Window thread.
    int deviceIndex_;
    QString fileName_;
    double lengthSeconds_ = 0;  // from the header
    std::uint64_t loadRequest_ = 0;  // the request that carried the file, 0 for none or a stream
    double requestedSeconds_ = 0;
    std::uint64_t requestCount_ = 0;
    std::uint64_t endedTaken_ = 0;
    QString streamAddress_;  // the stream loaded, if any
    bool streamConnected_ = false;
    struct FadeSent
    {
        std::uint64_t serial = 0;
        double start = 0, length = 0, from = 0, to = 0;
    } fadeSent_;

    // Shared; the mutex is never held while decoding, so the window thread that takes
    // it finds it free or waits a few instructions.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> request_;
    Sound sound_;
    bool quit_ = false;
    bool armed_ = false;  // a timed start waits in the mixer
    std::atomic<bool> playing_{false};
    std::atomic<int> volume_{0};
    std::atomic<std::uint64_t> applied_{0};
    std::atomic<bool> sourceDone_{false};
    // The length the worker counted, for the request it applied last.
    std::atomic<double> measuredLengthSeconds_{0};
    std::atomic<std::uint64_t> measuredRequest_{0};
    std::atomic<bool> abortConnect_{false};  // a newer request or the end cuts a stream's connecting short
    QString deviceError_;

    // Worker only.
    std::unique_ptr<DeckSource> source_;
    std::uint64_t workingRequest_ = 0;
    std::uint64_t totalFrames_ = 0;
    bool endReported_ = true;
    std::vector<float> buffer_;

    std::thread worker_;
};

} // namespace zarvo
