#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/sound_decoder.h"
#include "aurivo/decoders/file_handle.h"

#include <QByteArray>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// RIFF/WAVE files. The whole "fmt " chunk is handed on as the stream format, so
// compressed WAVE formats reach the converter untouched.
class DecWAV final : public SoundDecoder
{
public:
    DecWAV() : SoundDecoder(false) {}
    ~DecWAV() override;

    // cSoundSTRM
    QStringList Extensions() const override;
    bool EndOfStream() const override;
    std::int32_t OpenSource(const QString& Source) override;
    std::int32_t CloseSource() override;
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) override;
    std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) override;

    // cSoundInf
    std::int16_t bitspersample() const override;
    std::int32_t Bitrate() const override { return std::int32_t(format_.avgBytesPerSec * 8); }
    std::int32_t position() const override;
    std::int32_t Duration() const override;

    // The format record of the open file (the first 18 bytes of the "fmt " chunk).
    const WaveFormat& format() const { return format_; }

private:
    std::int64_t dataEnd() const { return dataStart_ + dataSize_; }
    // Lengths and positions from what the header really tells (see the .cpp).
    void deriveTiming(const FileHandle& h);

    FileHandle file_;
    std::int64_t dataStart_ = 0;
    std::int64_t dataSize_ = 0;
    std::int64_t formatStart_ = 0;
    std::int64_t formatSize_ = 0;
    std::int64_t totalFrames_ = 0;     // compressed files with a known sample count
    std::int64_t samplesPerBlock_ = 0;  // ADPCM blocks
};

} // namespace aurivo
AURIVO_PUBLIC_END
