#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/sound_decoder.h"

#include <QByteArray>

#include <memory>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Ogg files: Vorbis decoded by libvorbisfile, and the other codecs a station's Ogg
// files carry (Opus, FLAC, Speex) by FFmpeg, all into 16-bit PCM. A chained file plays
// in the shape of its first part, later parts converted to it, and lasts as long as
// its parts together; more than two channels are mixed down to stereo.
class DecOGG final : public SoundDecoder
{
public:
    enum Status : std::int32_t {
        CannotOpen = 1,  // missing file, no Ogg audio, no rate, more than eight channels
    };

    DecOGG();
    ~DecOGG() override;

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
    struct VorbisFile;
    struct OtherCodec;
    std::int32_t openVorbis(const QString& Source);
    std::int32_t openOtherCodec(const QString& Source);
    std::int32_t readVorbis(char* out, std::int32_t cBytes, std::int32_t& cBytesRead);

    std::unique_ptr<VorbisFile> vorbis_;  // holds the libvorbisfile state while a Vorbis file is open
    std::unique_ptr<OtherCodec> other_;   // FFmpeg, for any other codec
    std::int64_t positionFrames_ = 0;     // frames handed out, counted from the start
};

} // namespace aurivo
AURIVO_PUBLIC_END
