#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/sound_decoder.h"

#include <QByteArray>

#include <memory>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Ogg Vorbis files (mono or stereo), decoded by libvorbisfile into 16-bit PCM.
class DecOGG final : public SoundDecoder
{
public:
    enum Status : std::int32_t {
        CannotOpen = 1,  // missing file, no Ogg Vorbis, no rate, more than two channels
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
    std::unique_ptr<VorbisFile> file_;  // holds the libvorbisfile state while a file is open
};

} // namespace aurivo
AURIVO_PUBLIC_END
