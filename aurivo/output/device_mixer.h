#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"
#include "aurivo/output/fade_curve.h"
#include "aurivo/output/mixer_source.h"
#include "aurivo/output/output_levels.h"
#include "aurivo/output/spsc_ring.h"

#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// One physical output device, opened once, summing every source routed to it in
// floating point. The audio thread reads the source table through atomics only; the
// mutex orders the owner threads that add and remove sources and never reaches it.
//
// Timing belongs to the audio thread: owners post timed commands (start this source
// on device frame N, or when that source has played N frames; fade it along a curve)
// through a lock-free queue, and each callback applies them at their own frames inside
// the block it renders.
//
// A removed source is retired, not freed: it is released once every callback that may
// have picked it up has ended. Callbacks are numbered as they begin; a source removed
// while callback n was the latest to begin is freed once callback n has ended. Nobody
// ever waits for the audio thread.
class DeviceMixer
{
public:
    static constexpr int MaxSources = 32;

    DeviceMixer() = default;
    ~DeviceMixer();
    DeviceMixer(const DeviceMixer&) = delete;
    DeviceMixer& operator=(const DeviceMixer&) = delete;

    // Opens and starts the device; false and `error` filled when it cannot.
    bool open(AudioBackend& backend, int deviceIndex, const StreamFormat& format, QString* error);
    StreamFormat format() const { return format_; }
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    QString failure() const;

    bool addSource(const std::shared_ptr<MixerSource>& source);
    // After it returns the next callbacks no longer see the source; it is freed once
    // the callbacks that could still be mixing it have ended.
    void removeSource(const std::shared_ptr<MixerSource>& source);
    // Retired sources not yet freed (for tests).
    std::size_t retiredCount() const;

    // Timed commands; false when the source is not routed here or the queue is full.
    bool startAt(const std::shared_ptr<MixerSource>& source, std::uint64_t deviceFrame);
    // Starts `source` on the frame on which `leader` (routed here too) has played
    // `leaderFrames` frames.
    bool startWith(const std::shared_ptr<MixerSource>& source, const std::shared_ptr<MixerSource>& leader,
                   std::uint64_t leaderFrames);
    bool cancelStart(const std::shared_ptr<MixerSource>& source);
    bool setFade(const std::shared_ptr<MixerSource>& source, const FadeCurve& fade);
    bool clearFade(const std::shared_ptr<MixerSource>& source);

    // Frames rendered since the device opened.
    std::uint64_t framesRendered() const { return framesRendered_.load(std::memory_order_acquire); }
    // The device frame rendered at steady-clock moment `at`, from the callbacks' own
    // timing (for starts on another device).
    std::int64_t frameAt(std::chrono::steady_clock::time_point at) const;
    std::chrono::steady_clock::time_point timeOfFrame(std::uint64_t frame) const;
    OutputLevels levels() const;

    // The audio thread's work, public so tests can drive a mix without a device.
    void render(float* out, int frames) noexcept;

private:
    struct Command
    {
        enum class Kind : std::uint8_t { StartAt, StartWith, CancelStart, SetFade, ClearFade };
        Kind kind = Kind::StartAt;
        MixerSource* target = nullptr;
        std::uint64_t targetSerial = 0;
        MixerSource* leader = nullptr;
        std::uint64_t leaderSerial = 0;
        std::uint64_t frame = 0;
        FadeCurve fade;
    };
    struct LeaderStart
    {
        MixerSource* target = nullptr;
        std::uint64_t targetSerial = 0;
        MixerSource* leader = nullptr;
        std::uint64_t leaderSerial = 0;
        std::uint64_t leaderFrames = 0;
    };
    struct Retired
    {
        std::shared_ptr<MixerSource> source;
        std::uint64_t lastCallback;  // freed once this callback has ended
    };

    static Command commandFor(Command::Kind kind, const std::shared_ptr<MixerSource>& source);
    void deviceFailed(const QString& description);
    bool routedLocked(const MixerSource* source) const;
    bool post(const Command& command);
    void collectRetiredLocked();
    // Audio thread.
    MixerSource* present(MixerSource* source, std::uint64_t serial) const noexcept;
    void applyCommands() noexcept;
    void resolveLeaderStarts(std::uint64_t blockStart, int frames) noexcept;
    // `out` null: the block was silence.
    void measure(const float* out, std::size_t samples, int frames) noexcept;

    StreamFormat format_;
    std::unique_ptr<AudioStream> stream_;
    std::array<std::atomic<MixerSource*>, MaxSources> slots_{};
    SpscRing<Command> commands_{256};
    std::atomic<std::uint64_t> callbacksStarted_{0};
    std::atomic<std::uint64_t> callbacksEnded_{0};
    std::atomic<std::uint64_t> framesRendered_{0};
    // Steady-clock nanoseconds at which device frame 0 would have been rendered.
    std::atomic<std::int64_t> clockOrigin_{0};
    std::atomic<bool> failed_{false};

    // Audio thread only.
    std::array<LeaderStart, MaxSources> leaderStarts_{};
    float meterPeak_ = 0;
    double meterSquares_ = 0;
    int meterFrames_ = 0;
    std::atomic<float> peak_{0};
    std::atomic<float> rms_{0};
    std::atomic<std::uint64_t> meterWindows_{0};

    mutable std::mutex ownersMutex_;
    std::vector<std::shared_ptr<MixerSource>> owned_;  // keeps routed sources alive
    std::vector<Retired> retired_;
    QString failure_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
