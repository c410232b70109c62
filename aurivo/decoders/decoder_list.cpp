#include "aurivo/decoders/decoder_list.h"

#include "aurivo/decoders/dec_ape.h"
#include "aurivo/decoders/dec_cda.h"
#include "aurivo/decoders/dec_ogg.h"
#include "aurivo/decoders/dec_snd.h"
#include "aurivo/decoders/dec_wav.h"
#include "aurivo/decoders/dec_wma_mp3.h"

namespace aurivo {

DecoderList makeDecoderList()
{
    DecoderList list;
    list.push_back(std::make_unique<DecAPE>());
    list.push_back(std::make_unique<DecOGG>());
    list.push_back(std::make_unique<DecWAV>());
    list.push_back(std::make_unique<DecSND>());
    list.push_back(std::make_unique<DecWMAMP3>());
    list.push_back(std::make_unique<DecCDA>());
    return list;
}

} // namespace aurivo
