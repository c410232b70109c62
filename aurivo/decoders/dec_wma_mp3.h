#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/sound_decoder.h"
#include "aurivo/decoders/ffmpeg_audio_reader.h"

#include <QByteArray>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// MP3, Windows Media Audio and the sound of Windows Media Video files, decoded by
// FFmpeg into 16-bit PCM. Length and bit rate come from the container; the container's
// metadata becomes the tags a Windows Media reader reports.
class DecWMAMP3 final : public SoundDecoder
{
public:
    enum Status : std::int32_t {
        CannotOpen = 1,      // OpenSource: the file cannot be read as MP3/ASF; CloseSource: nothing open
        NoAudioOutput = 12,  // OpenSource: no audio stream that decodes to PCM
        SeekRefused = 4,     // SeekTo: value out of range or the container refused
    };

    DecWMAMP3() : SoundDecoder(true) {}
    ~DecWMAMP3() override;

    // How the next OpenSource finds an MP3's length: counted (the default, exact) or
    // from the header, for a caller that must answer at once.
    void setLengthRule(FfmpegAudioReader::LengthRule rule) { lengthRule_ = rule; }

    // cSoundSTRM
    QStringList Extensions() const override;
    std::int32_t OpenSource(const QString& Source) override;
    std::int32_t CloseSource() override;
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) override;
    std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) override;

    // cSoundInf
    std::int16_t bitspersample() const override { return 16; }
    std::int32_t position() const override;

private:
    void readTags();

    FfmpegAudioReader reader_;
    FfmpegAudioReader::LengthRule lengthRule_ = FfmpegAudioReader::LengthRule::Counted;
    bool open_ = false;
};

} // namespace aurivo
AURIVO_PUBLIC_END
