#pragma once

#include "aurivo/decoders/c_sound_inf.h"
#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/decoders/wave_format.h"

#include <QByteArray>

namespace aurivo {

// Monkey's Audio files, decoded by FFmpeg into PCM of the file's own sample width; the
// APEv2 tag is read directly from the end of the file.
class DecAPE final : public cSoundSTRM, public cSoundInf
{
public:
    DecAPE() = default;
    ~DecAPE() override;
    DecAPE(const DecAPE&) = delete;
    DecAPE& operator=(const DecAPE&) = delete;

    // cSoundSTRM
    cSoundInf& Info() override { return *this; }
    QStringList Extensions() const override;
    bool EndOfStream() const override { return ended_; }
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
    std::int16_t bitspersample() const override { return std::int16_t(format_.bitsPerSample); }
    std::int32_t Bitrate() const override { return bitRate_; }
    std::int32_t position() const override;
    std::int32_t Duration() const override { return duration_; }

    // Length in blocks (one sample per channel).
    std::int64_t totalBlocks() const { return reader_.totalFrames(); }

private:
    FfmpegAudioReader reader_;
    WaveFormat format_;
    QByteArray formatBytes_;
    std::int32_t duration_ = 0;
    std::int32_t bitRate_ = 0;
    bool ended_ = false;
    StrmTags tags_;
};

} // namespace aurivo
