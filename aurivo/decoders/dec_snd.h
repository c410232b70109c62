#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/decoders/sound_decoder.h"

#include <QByteArray>

#include <cstdint>

#include <sndfile.h>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// AIFF, AIFF-C, AU/SND, FLAC, VOC and headerless Dialogic VOX, all handed out as 16-bit
// PCM with the file's own channels (the converter mixes more than two down).
// libsndfile reads them all but VOC: it hears the header of every later block of a
// VOC file as sound, so VOC goes through FFmpeg's reader, which follows the blocks.
class DecSND final : public SoundDecoder
{
public:
    enum Status : std::int32_t {
        CannotOpen = 1,  // OpenSource: libsndfile cannot read the file; Read/SeekTo: nothing open
        OutOfRange = 4,  // SeekTo: value out of range
    };

    DecSND() : SoundDecoder(true) {}
    ~DecSND() override;

    // cSoundSTRM
    QStringList Extensions() const override;
    bool EndOfStream() const override;
    std::int32_t OpenSource(const QString& Source) override;
    std::int32_t CloseSource() override;
    std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) override;
    std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) override;

    // cSoundInf
    std::int16_t bitspersample() const override { return 16; }
    // Bytes (not bits) per second of the file's own sample format.
    std::int32_t Bitrate() const override { return nativeBytesPerSecond_; }
    std::int32_t position() const override;
    std::int32_t Duration() const override;

private:
    bool isOpen() const { return file_ || voc_.isOpen(); }
    std::int32_t openVoc(const QString& source);
    bool openFile();
    bool seekFrame(std::int64_t frame);

    SNDFILE* file_ = nullptr;
    FfmpegAudioReader voc_;
    QString path_;
    SF_INFO openInfo_{};  // what sf_open is told before it reads the file
    std::int64_t totalFrames_ = 0;
    std::int64_t currentFrame_ = 0;
    std::int32_t nativeBytesPerSecond_ = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
