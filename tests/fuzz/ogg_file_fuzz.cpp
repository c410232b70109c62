// Ogg Vorbis files, through the decoder and the format converter.
#include "audio_file_input.h"

#include "aurivo/decoders/dec_ogg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aurivo::DecOGG decoder;
    zarvo::fuzz::playAudioInput(decoder, QStringLiteral("ogg"), data, size);
    return 0;
}
