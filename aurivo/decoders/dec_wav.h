#pragma once

#include "aurivo/decoders/c_sound_inf.h"
#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/file_handle.h"
#include "aurivo/decoders/wave_format.h"

#include <QByteArray>

namespace aurivo {

// RIFF/WAVE files. The whole "fmt " chunk is handed on as the stream format, so
// compressed WAVE formats reach the converter untouched.
class DecWAV final : public cSoundSTRM, public cSoundInf
{
public:
    DecWAV() = default;
    ~DecWAV() override;
    DecWAV(const DecWAV&) = delete;
    DecWAV& operator=(const DecWAV&) = delete;

    // cSoundSTRM
    cSoundInf& Info() override { return *this; }
    QStringList Extensions() const override;
    bool EndOfStream() const override;
    bool Seekable() const override { return true; }
    const std::uint8_t* WFXPointer() const override;
    int WFXSize() const override { return int(formatBytes_.size()); }
    std::int32_t OpenSource(const QString& Source) override;
    std::int32_t CloseSource() override;
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) override;
    std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) override;

    // cSoundInf
    const StrmTags& Tags() const override { return tags_; }
    bool Force16Bit() const override { return false; }
    std::int32_t SampleRate() const override { return std::int32_t(format_.samplesPerSec); }
    std::int16_t channels() const override { return std::int16_t(format_.channels); }
    std::int16_t bitspersample() const override;
    std::int32_t Bitrate() const override { return std::int32_t(format_.avgBytesPerSec * 8); }
    std::int32_t position() const override;
    std::int32_t Duration() const override;

    // The format record of the open file (the first 18 bytes of the "fmt " chunk).
    const WaveFormat& format() const { return format_; }

private:
    std::int64_t dataEnd() const { return dataStart_ + dataSize_; }

    FileHandle file_;
    std::int64_t dataStart_ = 0;
    std::int64_t dataSize_ = 0;
    std::int64_t formatStart_ = 0;
    std::int64_t formatSize_ = 0;
    QByteArray formatBytes_;
    WaveFormat format_;
    StrmTags tags_;
};

} // namespace aurivo
