// Monkey's Audio files, through the decoder and the format converter.
#include "audio_file_input.h"

#include "aurivo/decoders/dec_ape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aurivo::DecAPE decoder;
    zarvo::fuzz::playAudioInput(decoder, QStringLiteral("ape"), data, size);
    return 0;
}
