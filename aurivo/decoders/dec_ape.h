#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/sound_decoder.h"
#include "aurivo/decoders/ffmpeg_audio_reader.h"

#include <QByteArray>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Monkey's Audio files, decoded by FFmpeg into PCM of the file's own sample width; the
// APEv2 tag is read directly from the end of the file.
class DecAPE final : public SoundDecoder
{
public:
    DecAPE() : SoundDecoder(false) {}
    ~DecAPE() override;

    // cSoundSTRM
    QStringList Extensions() const override;
    std::int32_t OpenSource(const QString& Source) override;
    std::int32_t CloseSource() override;
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) override;
    std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) override;

    // cSoundInf
    std::int32_t position() const override;

    // Length in blocks (one sample per channel).
    std::int64_t totalBlocks() const { return reader_.totalFrames(); }

private:
    FfmpegAudioReader reader_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
