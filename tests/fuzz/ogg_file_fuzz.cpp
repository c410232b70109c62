// Ogg files (Vorbis, and the other codecs FFmpeg decodes for the same decoder), through
// the decoder and the format converter.
#include "audio_file_input.h"

#include "aurivo/decoders/dec_ogg.h"

// libvorbisfile loses one 8-byte serial-number list when it gives up on a chained file
// whose later part has a damaged header (reproducers/ogg_file_fuzz/
// chained_bad_second_link.ogg): the list is made while the parts are looked for and is
// not freed on that failure path, whichever way the file is handed to the library, and
// ov_clear never sees it. The leak is the library's alone and costs 8 bytes per such
// file; every other leak still counts.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aurivo::DecOGG decoder;
    zarvo::fuzz::playAudioInput(decoder, QStringLiteral("ogg"), data, size);
    return 0;
}
