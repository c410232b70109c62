/*
 * Builds one instance of each decoder and picks the one for a path by its extension. The list owns
 * every decoder through unique_ptr, so a pointer from decoderForFile stays valid only while the
 * list lives.
 */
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

cSoundSTRM* decoderForFile(const DecoderList& list, const QString& path)
{
    // The extension is the text after the last dot: "song.MP3" gives "MP3", which matches "mp3" in
    // the DecWMAMP3 list because case is ignored.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1);
    for (const auto& decoder : list) {
        if (decoder->Extensions().join(QLatin1Char(';')).contains(extension, Qt::CaseInsensitive))
            return decoder.get();
    }
    return nullptr;
}

} // namespace aurivo
