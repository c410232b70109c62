// MP3 and WMA files, read through FFmpeg, through the decoder and the format converter.
#include "audio_file_input.h"

#include "aurivo/decoders/dec_wma_mp3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aurivo::DecWMAMP3 decoder;
    zarvo::fuzz::playAudioInput(decoder, QStringLiteral("mp3"), data, size);
    return 0;
}
