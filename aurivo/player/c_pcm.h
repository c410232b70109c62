#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/wave_format.h"
#include "aurivo/player/c_callback.h"
#include "aurivo/player/sample_conversion.h"

#include <cstdint>
#include <memory>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Reads a decoder's bytes in the decoder's own format and hands out plain 8- or
// 16-bit PCM, converting half a second of output at a time. More than two channels
// come out mixed down to stereo.
class cPCM
{
public:
    cPCM() = default;
    cPCM(const cPCM&) = delete;
    cPCM& operator=(const cPCM&) = delete;

    // Prepares conversion from `stream`; `callback` (may be null) receives each
    // 16-bit block. Output is 16-bit when `Force16Bit` or the stream asks for it.
    bool InitConversion(cSoundSTRM& stream, cCallback* callback, bool Force16Bit);
    // Whether InitConversion(stream, ..., true) can take the stream's format, judged
    // from its header alone: no codec is opened, so it is cheap. Only a codec that
    // refuses the details of a format it knows is left for InitConversion to find.
    static bool CanConvert(const cSoundSTRM& stream);
    // Fills up to `cBytes` bytes; false only when no stream is set. Fewer bytes than
    // asked means the stream has ended and everything converted has been handed out.
    bool GetSamples(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesReturned);
    bool CloseConverter();

    bool EndOfStream() const { return endOfStream_; }
    std::int32_t OutputSamplerate() const { return std::int32_t(outputFormat_.samplesPerSec); }
    std::int16_t OutputChannels() const { return std::int16_t(outputFormat_.channels); }
    std::int16_t OutputBitsPerSample() const { return std::int16_t(outputFormat_.bitsPerSample); }

    const WaveFormat& sourceFormat() const { return sourceFormat_; }
    const WaveFormat& outputFormat() const { return outputFormat_; }
    int outputBlock() const { return outputBlock_; }
    int sourceBlock() const { return sourceBlock_; }

private:
    std::unique_ptr<SampleConversion> openConversion(const WaveFormat& source, int outputBits) const;
    bool FillFromStream();
    void ConvertBlock(int sourceBytes, bool lastBlock);
    void DeliverSamples();

    cSoundSTRM* stream_ = nullptr;
    cCallback* callback_ = nullptr;
    std::unique_ptr<SampleConversion> conversion_;
    std::vector<std::uint8_t> extra_;  // the format's bytes behind the fixed part
    std::uint64_t speakerMask_ = 0;     // the speakers an extensible format names
    WaveFormat sourceFormat_;
    WaveFormat outputFormat_;
    int outputBlock_ = 0;
    int sourceBlock_ = 0;
    std::vector<std::uint8_t> sourceBuffer_;
    std::vector<std::uint8_t> outputBuffer_;  // reserved once; its size is the valid length
    std::size_t outputReadPosition_ = 0;
    int leftover_ = 0;
    static constexpr int MaxEmptyReads = 1000;
    int emptyReads_ = 0;
    bool endOfStream_ = false;
};

} // namespace aurivo
AURIVO_PUBLIC_END
