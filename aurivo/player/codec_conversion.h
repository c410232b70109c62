#pragma once

#include "aurivo/player/sample_conversion.h"

#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace aurivo {

// Every WAVE format other than plain PCM: the decoder is the one FFmpeg registers for
// the format tag, given the format's extra bytes, and its output is resampled to
// 8-bit unsigned or 16-bit signed interleaved PCM at the same rate, more than two
// channels mixed down to stereo.
class CodecConversion final : public SampleConversion
{
public:
    // Whether FFmpeg has a decoder for the tag (nothing is opened).
    static bool knowsTag(std::uint16_t formatTag);
    // nullptr when no decoder knows the tag or it refuses the format. `speakerMask`
    // names the source's speakers (0: the usual ones for its channel count).
    static std::unique_ptr<CodecConversion> create(const WaveFormat& source, const std::uint8_t* extra,
                                                   int extraBytes, int outputBits, std::uint64_t speakerMask = 0);
    ~CodecConversion() override;
    CodecConversion(const CodecConversion&) = delete;
    CodecConversion& operator=(const CodecConversion&) = delete;

    int sourceBytesFor(int outputBytes) const override;
    int convert(const std::uint8_t* source, int bytes, bool last, std::vector<std::uint8_t>& output) override;

private:
    CodecConversion(const WaveFormat& source, int outputBits);
    bool decodePacket(const std::uint8_t* data, int size, std::vector<std::uint8_t>& output);
    bool drainFrames(std::vector<std::uint8_t>& output);
    bool appendFrame(std::vector<std::uint8_t>& output);

    WaveFormat source_;
    int outputBits_;
    int outputChannels_;
    int packetBytes_;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* swr_ = nullptr;
};

} // namespace aurivo
