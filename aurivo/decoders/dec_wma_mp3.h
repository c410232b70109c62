#pragma once

#include "aurivo/decoders/c_sound_inf.h"
#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/decoders/wave_format.h"

#include <QByteArray>

namespace aurivo {

// MP3, Windows Media Audio and the sound of Windows Media Video files, decoded by
// FFmpeg into 16-bit PCM. Length and bit rate come from the container; the container's
// metadata becomes the tags a Windows Media reader reports.
class DecWMAMP3 final : public cSoundSTRM, public cSoundInf
{
public:
    enum Status : std::int32_t {
        CannotOpen = 1,      // OpenSource: the file cannot be read as MP3/ASF; CloseSource: nothing open
        NoAudioOutput = 12,  // OpenSource: no audio stream that decodes to PCM
        SeekRefused = 4,     // SeekTo: value out of range or the container refused
    };

    DecWMAMP3() = default;
    ~DecWMAMP3() override;
    DecWMAMP3(const DecWMAMP3&) = delete;
    DecWMAMP3& operator=(const DecWMAMP3&) = delete;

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
    bool Force16Bit() const override { return true; }
    std::int32_t SampleRate() const override { return std::int32_t(format_.samplesPerSec); }
    std::int16_t channels() const override { return std::int16_t(format_.channels); }
    std::int16_t bitspersample() const override { return 16; }
    std::int32_t Bitrate() const override { return bitRate_; }
    std::int32_t position() const override;
    std::int32_t Duration() const override { return duration_; }

private:
    void readTags();

    FfmpegAudioReader reader_;
    WaveFormat format_;
    QByteArray formatBytes_;
    std::int32_t duration_ = 0;
    std::int32_t bitRate_ = 0;
    bool open_ = false;
    bool ended_ = false;
    StrmTags tags_;
};

} // namespace aurivo
