#pragma once

#include "aurivo/aurivo_export.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The first audio stream of a file, decoded by FFmpeg into interleaved PCM of one
// chosen width at the stream's own rate and channel count (more than two channels
// mixed down to stereo). Lengths and positions are
// counted in frames (one sample per channel), so seeking and reading are sample-exact.
class FfmpegAudioReader
{
public:
    enum class OpenResult {
        Ok,
        CannotOpen,  // missing, unreadable, or not a container FFmpeg (or the required demuxer) reads
        NoAudio,     // opened, but there is no decodable audio stream
    };
    // 8 = unsigned 8-bit, 16 = signed 16-bit, 24 = signed 24-bit packed in 3 bytes,
    // 32 = 32-bit float (-1..1).
    enum class SampleWidth { U8 = 8, S16 = 16, S24 = 24, F32 = 32 };
    // How an MP3's length (or any length FFmpeg would only estimate from the bit rate)
    // is found: counted over every packet (exact, but it reads the whole file), or
    // taken from the header (a few milliseconds to tens of them off, or more for a VBR
    // file without a Xing header, and read at once).
    enum class LengthRule { Counted, FromHeader };

    FfmpegAudioReader() = default;
    ~FfmpegAudioReader();
    FfmpegAudioReader(const FfmpegAudioReader&) = delete;
    FfmpegAudioReader& operator=(const FfmpegAudioReader&) = delete;

    // `demuxer` names the only FFmpeg input format accepted (nullptr: whatever the
    // content is). The sound comes out 16-bit until setSampleWidth() says otherwise.
    OpenResult open(const QString& path, const char* demuxer = nullptr, LengthRule length = LengthRule::Counted);
    // Opens a network address (http, https, mms) through FFmpeg's network input: the
    // connection and every read give up after `timeoutSeconds`, and at once when
    // `abort` becomes true. A stream has no length (totalFrames() 0) and no seeking.
    OpenResult openStream(const QString& address, double timeoutSeconds, const std::atomic<bool>* abort);
    static bool isStreamAddress(const QString& path);
    // Chooses the width of what read() hands out; call it before the first read.
    void setSampleWidth(SampleWidth width);
    void close();
    bool isOpen() const { return format_ != nullptr; }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Bits per sample of the source as the codec stores it (0 when it does not say).
    int sourceBitsPerSample() const { return sourceBits_; }
    int bytesPerFrame() const { return channels_ * int(width_) / 8; }
    // Length in frames: what decoding gives for MP3 (and wherever FFmpeg would only
    // estimate from the bit rate), counted over the packets unless the header was
    // asked for; the container's figure for every other format.
    std::int64_t totalFrames() const { return totalFrames_; }
    // Bits per second of the whole container, or of the audio stream when the
    // container does not tell.
    std::int64_t bitRate() const { return bitRate_; }
    // Container metadata in the order the file holds it (FFmpeg's key names).
    std::vector<std::pair<QString, QString>> metadata() const;

    // Frames handed out so far, counted from the start of the sound.
    std::int64_t positionFrames() const { return position_; }
    bool atEnd() const { return ended_ && pendingBytes() == 0; }

    // Reads whole frames; returns the bytes written (a multiple of bytesPerFrame()),
    // fewer than asked only at the end of the stream.
    std::int64_t read(void* buffer, std::int64_t bytes);
    // Moves to `frame` so that the next read returns exactly what reading straight
    // through would return from there. False when the container refuses.
    bool seekToFrame(std::int64_t frame);

private:
    // `length` empty: a stream, which has no length.
    OpenResult openContext(std::optional<LengthRule> length);
    bool decodeMore();
    bool convertFrame();
    bool configureConverter();
    bool rewindToStart();
    std::int64_t countFramesByPackets();
    std::int64_t pendingBytes() const { return std::int64_t(pending_.size()) - pendingOffset_; }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* converter_ = nullptr;
    int converterInFormat_ = -1;
    int converterInRate_ = 0;
    std::uint64_t converterInLayout_ = 0;
    int converterInChannels_ = 0;

    int streamIndex_ = -1;
    int sampleRate_ = 0;
    int channels_ = 0;
    int sourceBits_ = 0;
    SampleWidth width_ = SampleWidth::S16;
    std::int64_t totalFrames_ = 0;
    std::int64_t bitRate_ = 0;

    std::vector<std::uint8_t> pending_;  // converted bytes not yet handed out
    std::int64_t pendingOffset_ = 0;
    std::int64_t nextDecodedFrame_ = 0;   // frame number of the decoder's next frame
    std::int64_t landedAt_ = 0;           // after a seek: where the first decoded frame starts
    std::int64_t originFrame_ = 0;        // timestamp of the first frame, in frames
    int blockFrames_ = 0;                 // length of the first decoded frame
    bool originKnown_ = false;
    std::int64_t position_ = 0;
    std::int64_t discardBefore_ = 0;      // after a seek: frames before this are dropped
    bool timestampsNeeded_ = false;       // after a seek: place frames by their timestamps
    bool flushing_ = false;
    bool ended_ = false;
};

} // namespace aurivo
AURIVO_PUBLIC_END
