#pragma once

#include "aurivo/decoders/decoder_list.h"
#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/player/c_pcm.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace zarvo {

// One sound decoded to float samples at its own rate and channel count. A file's
// decoder is picked by extension as the player control picks it, and its header gives
// the length. What a decoder gives as 16 bits or less goes through Aurivo's converter;
// what has more (Vorbis, FFmpeg's codecs, 24-bit PCM) is decoded by FFmpeg straight to
// float, so nothing is rounded to 16 bits on the way to the mixer. Network addresses
// are streams: no length, no seeking. Used from one thread at a time.
class DeckSource
{
public:
    // Seconds a stream may take to connect, and to answer any read.
    static constexpr double kStreamTimeoutSeconds = 10;

    DeckSource() = default;
    ~DeckSource();
    DeckSource(const DeckSource&) = delete;
    DeckSource& operator=(const DeckSource&) = delete;

    using LengthRule = aurivo::FfmpegAudioReader::LengthRule;

    // Reads the header only (cheap enough for the window thread): the length, rate and
    // channels. False (and closed) when no decoder takes it or its format cannot be
    // played. An MP3's exact length needs the whole file read: with
    // LengthRule::FromHeader the header's figure stands until prepare() counts it.
    bool open(const QString& path, LengthRule length = LengthRule::Counted);
    // Opens what decoding needs (the converter or the float decoder) and counts a
    // length the header only estimated: slow, for the worker. seek() and read() call
    // it first; false when the file cannot be decoded.
    bool prepare();
    // Connects to a stream (blocking, up to the timeout; `abort` ends it early).
    bool openStream(const QString& address, const std::atomic<bool>* abort);
    void close();
    bool isOpen() const { return decoder_ != nullptr || floatReader_ != nullptr; }
    bool isStream() const { return stream_; }
    double lengthSeconds() const { return lengthSeconds_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Moves to a moment; false when it lies at or past the end.
    bool seek(double seconds);
    // Fills up to `frames` frames (interleaved); fewer only at the end (atEnd()).
    int read(float* out, int frames);
    bool atEnd() const { return atEnd_; }

private:
    bool wantsFloat() const;
    bool openFloatReader();

    QString path_;
    aurivo::DecoderList decoders_;
    aurivo::cSoundSTRM* decoder_ = nullptr;
    aurivo::cPCM converter_;
    std::unique_ptr<aurivo::FfmpegAudioReader> floatReader_;
    bool floatTried_ = false;
    bool prepared_ = false;
    bool ready_ = false;
    bool stream_ = false;
    double lengthSeconds_ = 0;
    bool lengthFromHeader_ = false;  // an estimate that prepare() replaces with the count
    int sampleRate_ = 0;
    int channels_ = 0;
    bool atEnd_ = false;
    std::vector<std::int16_t> pcm_;
};

} // namespace zarvo
