#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/c_sound_inf.h"
#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/strm_tags.h"
#include "aurivo/decoders/wave_format.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// What every decoder shares: it is its own information side, and it describes the
// open file by one wave format record (kept also in its byte layout for the
// converter), a length, a bit rate, an end flag and its tags. A decoder sets these
// when it opens a file and reads the rest from here.
class SoundDecoder : public cSoundSTRM, public cSoundInf
{
public:
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // cSoundSTRM
    cSoundInf& Info() override { return *this; }
    bool EndOfStream() const override { return ended_; }
    bool Seekable() const override { return true; }
    const std::uint8_t* WFXPointer() const override
    {
        return reinterpret_cast<const std::uint8_t*>(formatBytes_.constData());
    }
    int WFXSize() const override { return int(formatBytes_.size()); }

    // cSoundInf
    const StrmTags& Tags() const override { return tags_; }
    bool Force16Bit() const override { return force16Bit_; }
    std::int32_t SampleRate() const override { return std::int32_t(format_.samplesPerSec); }
    std::int16_t channels() const override { return std::int16_t(format_.channels); }
    std::int16_t bitspersample() const override { return std::int16_t(format_.bitsPerSample); }
    std::int32_t Bitrate() const override { return bitRate_; }
    std::int32_t Duration() const override { return duration_; }

protected:
    // `force16Bit`: the converter must give 16-bit output whatever the source width.
    explicit SoundDecoder(bool force16Bit) : force16Bit_(force16Bit) {}

    // The open file is plain PCM of this shape.
    void setPcmFormat(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits)
    {
        format_ = MakePCMFormat(sampleRate, channels, bits);
        formatBytes_ = format_.toBytes();
    }
    // Bit rates beyond what the information side can say are held at its limit.
    void setBitRate(std::int64_t bitsPerSecond)
    {
        bitRate_ = bitsPerSecond > 0 ? std::int32_t(std::min<std::int64_t>(bitsPerSecond, INT32_MAX)) : 0;
    }
    // Forgets the length, bit rate and end of the file that was open.
    void clearInformation()
    {
        duration_ = 0;
        bitRate_ = 0;
        ended_ = false;
    }

    WaveFormat format_;
    QByteArray formatBytes_;
    std::int32_t duration_ = 0;
    std::int32_t bitRate_ = 0;
    bool ended_ = false;
    StrmTags tags_;

private:
    const bool force16Bit_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
