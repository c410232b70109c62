#pragma once

#include "aurivo/decoders/c_sound_inf.h"
#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/wave_format.h"

#include <QByteArray>

#include <cstdint>

#include <sndfile.h>

namespace aurivo {

// The formats libsndfile reads (AIFF, AIFF-C, AU/SND, VOC, and headerless Dialogic
// VOX), all handed out as 16-bit PCM, which the library converts to on reading.
class DecSND final : public cSoundSTRM, public cSoundInf
{
public:
    enum Status : std::int32_t {
        CannotOpen = 1,  // OpenSource: libsndfile cannot read the file; Read/SeekTo: nothing open
        OutOfRange = 4,  // SeekTo: value out of range
    };

    DecSND() = default;
    ~DecSND() override;
    DecSND(const DecSND&) = delete;
    DecSND& operator=(const DecSND&) = delete;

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
    bool Force16Bit() const override { return true; }
    std::int32_t SampleRate() const override { return std::int32_t(format_.samplesPerSec); }
    std::int16_t channels() const override { return std::int16_t(format_.channels); }
    std::int16_t bitspersample() const override { return 16; }
    // Bytes (not bits) per second of the file's own sample format.
    std::int32_t Bitrate() const override { return nativeBytesPerSecond_; }
    std::int32_t position() const override;
    std::int32_t Duration() const override;

private:
    bool openFile();
    bool seekFrame(std::int64_t frame);

    SNDFILE* file_ = nullptr;
    QString path_;
    SF_INFO openInfo_{};  // what sf_open is told before it reads the file
    WaveFormat format_;
    QByteArray formatBytes_;
    std::int64_t totalFrames_ = 0;
    std::int64_t currentFrame_ = 0;
    std::int32_t nativeBytesPerSecond_ = 0;
    StrmTags tags_;
};

} // namespace aurivo
