// The files the sound-file library reads (AIFF, AU, VOC and the like), through the
// decoder and the format converter.
#include "audio_file_input.h"

#include "aurivo/decoders/dec_snd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aurivo::DecSND decoder;
    zarvo::fuzz::playAudioInput(decoder, QStringLiteral("aiff"), data, size);
    return 0;
}
