#include "aurivo/output/paced_stream.h"

#include <algorithm>
#include <chrono>

namespace aurivo {

PacedStream::PacedStream(const StreamFormat& format, StreamErrorCallback onError)
    : format_(format), onError_(std::move(onError))
{
    if (format_.framesPerBuffer <= 0)
        format_.framesPerBuffer = 1024;
    if (format_.channels <= 0)
        format_.channels = 2;
    if (!(format_.pace > 0))
        format_.pace = 1.0;
    buffer_.resize(std::size_t(format_.framesPerBuffer) * std::size_t(format_.channels));
}

std::unique_ptr<PacedStream> PacedStream::output(const StreamFormat& format, OutputCallback callback, Sink sink,
                                                 StreamErrorCallback onError)
{
    std::unique_ptr<PacedStream> s(new PacedStream(format, std::move(onError)));
    s->outputCallback_ = std::move(callback);
    s->sink_ = std::move(sink);
    return s;
}

std::unique_ptr<PacedStream> PacedStream::input(const StreamFormat& format, InputCallback callback, Source source,
                                                StreamErrorCallback onError)
{
    std::unique_ptr<PacedStream> s(new PacedStream(format, std::move(onError)));
    s->inputCallback_ = std::move(callback);
    s->source_ = std::move(source);
    return s;
}

PacedStream::~PacedStream()
{
    stop();
}

bool PacedStream::start(QString* /*error*/)
{
    if (running_.exchange(true))
        return true;
    thread_ = std::thread([this] { run(); });
    return true;
}

void PacedStream::stop()
{
    running_.store(false);
    if (thread_.joinable())
        thread_.join();
}

void PacedStream::run()
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(format_.framesPerBuffer) / (double(format_.sampleRate) * format_.pace)));
    const auto catchUpLimit = format_.pace > 1 ? std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(250))
                                                : Clock::duration::zero();
    auto due = Clock::now();
    while (running_.load()) {
        QString error;
        bool ok = true;
        if (outputCallback_) {
            outputCallback_(buffer_.data(), format_.framesPerBuffer);
            ok = sink_ ? sink_(buffer_.data(), format_.framesPerBuffer, &error) : true;
        } else {
            ok = source_ ? source_(buffer_.data(), format_.framesPerBuffer, &error) : true;
            if (ok && inputCallback_)
                inputCallback_(buffer_.data(), format_.framesPerBuffer);
        }
        if (!ok) {
            running_.store(false);
            if (onError_)
                onError_(error);
            return;
        }
        due += period;
        // After a long stall (a debugger, a loaded machine) the card does not race to
        // catch up: it goes on from now, as hardware would after an underrun. A card run
        // faster than real time stands for the station clock it is paced by, so it
        // catches up on a busy machine's short stalls instead of falling behind it.
        const auto now = Clock::now();
        if (due < now - std::max(period * 4, catchUpLimit))
            due = now;
        std::this_thread::sleep_until(due);
    }
}

} // namespace aurivo
