#pragma once

#include "fuzz_support.h"

#include "aurivo/decoders/c_sound_strm.h"
#include "aurivo/decoders/stream_status.h"
#include "aurivo/player/c_pcm.h"

#include <vector>

namespace zarvo::fuzz {

// What playing a file does with it: the decoder opens it and tells its figures and
// tags, the converter is set up from its format and hands out PCM (a few seconds at
// most, so one input stays fast), then a seek and a little more.
inline void playAudioInput(aurivo::cSoundSTRM& decoder, const QString& extension, const std::uint8_t* data,
                           std::size_t size)
{
    const QString path = writeScratchFile(QStringLiteral("audio/input.") + extension, data, size);
    if (decoder.OpenSource(path) != aurivo::StreamOk)
        return;
    aurivo::cSoundInf& info = decoder.Info();
    info.SampleRate();
    info.channels();
    info.bitspersample();
    info.Bitrate();
    info.Duration();
    info.position();
    info.Tags();
    decoder.EndOfStream();

    aurivo::cPCM converter;
    if (converter.InitConversion(decoder, nullptr, false)) {
        std::vector<std::uint8_t> buffer(16384);
        constexpr int kMaxBlocks = 64;
        for (int block = 0; block < kMaxBlocks; ++block) {
            std::int32_t got = 0;
            if (!converter.GetSamples(buffer.data(), std::int32_t(buffer.size()), got) || got < std::int32_t(buffer.size()))
                break;
        }
        if (decoder.Seekable()) {
            std::int32_t mode = aurivo::SeekPercent;
            decoder.SeekTo(50, mode);
            std::int32_t got = 0;
            converter.GetSamples(buffer.data(), std::int32_t(buffer.size()), got);
            mode = aurivo::SeekSeconds;
            decoder.SeekTo(1, mode);
            info.position();
        }
        converter.CloseConverter();
    }
    decoder.CloseSource();
}

} // namespace zarvo::fuzz
