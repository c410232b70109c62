#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/decoder_list.h"
#include "aurivo/player/c_pcm.h"

#include <QString>

#include <cstdint>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A whole file's sound, from start to end, as the player control would play it: the
// decoder is picked the way OpenAudioFile picks it, and the converter gives 16-bit
// PCM, handed out here as float samples (-1..1, interleaved). For measuring, not for
// playing: there is no seeking and no device. Used from one thread at a time.
class PcmFileReader
{
public:
    PcmFileReader();
    ~PcmFileReader();
    PcmFileReader(const PcmFileReader&) = delete;
    PcmFileReader& operator=(const PcmFileReader&) = delete;

    // False (and closed) when no decoder takes the file or its format is refused.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return decoder_ != nullptr; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Fills up to `frames` frames; fewer only at the end of the sound (0 after it).
    int read(float* out, int frames);

private:
    DecoderList decoders_;
    cSoundSTRM* decoder_ = nullptr;
    cPCM converter_;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool ended_ = false;
    std::vector<std::int16_t> pcm_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
