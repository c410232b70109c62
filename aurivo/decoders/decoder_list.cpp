#include "aurivo/decoders/decoder_list.h"

#include "aurivo/decoders/dec_wav.h"

namespace aurivo {

DecoderList makeDecoderList()
{
    DecoderList list;
    list.push_back(std::make_unique<DecWAV>());
    return list;
}

} // namespace aurivo
