// WAV files (RIFF chunks, every format tag the converter takes), through the decoder
// and the format converter.
#include "audio_file_input.h"

#include "aurivo/decoders/dec_wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aurivo::DecWAV decoder;
    zarvo::fuzz::playAudioInput(decoder, QStringLiteral("wav"), data, size);
    return 0;
}
