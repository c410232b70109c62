#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/output/audio_backend.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A stand-in sound card: a thread that moves one buffer every buffer period of
// wall-clock time divided by the format's pace, so the backends without hardware keep
// real-time pace (or the pace of an accelerated station). Every frame still passes. Output:
// the callback fills the buffer and `sink` takes it. Input: `source` fills the buffer
// and the callback takes it. A sink or source that returns false ends the stream with
// an error.
class PacedStream final : public AudioStream
{
public:
    using Sink = std::function<bool(const float* samples, int frames, QString* error)>;
    using Source = std::function<bool(float* samples, int frames, QString* error)>;

    static std::unique_ptr<PacedStream> output(const StreamFormat& format, OutputCallback callback, Sink sink,
                                               StreamErrorCallback onError);
    static std::unique_ptr<PacedStream> input(const StreamFormat& format, InputCallback callback, Source source,
                                              StreamErrorCallback onError);
    ~PacedStream() override;

    bool start(QString* error) override;
    void stop() override;
    StreamFormat format() const override { return format_; }

private:
    PacedStream(const StreamFormat& format, StreamErrorCallback onError);
    void run();

    StreamFormat format_;
    OutputCallback outputCallback_;
    InputCallback inputCallback_;
    Sink sink_;
    Source source_;
    StreamErrorCallback onError_;
    std::vector<float> buffer_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
