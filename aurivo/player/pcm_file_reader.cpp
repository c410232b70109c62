/*
 * Reads an audio file as interleaved float samples. open picks a decoder for the path, opens it
 * and sets up the converter, accepting only 16-bit output. read pulls 16-bit samples from the
 * converter and scales them to the range -1 to 1. close releases the converter and the decoder,
 * and runs before every open and in the destructor.
 */
#include "aurivo/player/pcm_file_reader.h"

#include "aurivo/decoders/wave_format.h"

#include <algorithm>

namespace aurivo {

PcmFileReader::PcmFileReader() : decoders_(makeDecoderList()) {}

PcmFileReader::~PcmFileReader()
{
    close();
}

void PcmFileReader::close()
{
    converter_.CloseConverter();
    if (decoder_)
        decoder_->CloseSource();
    decoder_ = nullptr;
    sampleRate_ = channels_ = 0;
    ended_ = false;
}

bool PcmFileReader::open(const QString& path)
{
    close();
    cSoundSTRM* chosen = decoderForFile(decoders_, path);
    if (!chosen || chosen->OpenSource(path) != 0)
        return false;
    // A damaged header is refused before the converter sizes anything from it.
    if (!isPlayableFormat(WaveFormat::fromBytes(chosen->WFXPointer(), chosen->WFXSize()))
        || !converter_.InitConversion(*chosen, nullptr, true) || converter_.OutputSamplerate() <= 0
        || converter_.OutputChannels() <= 0 || converter_.OutputBitsPerSample() != 16) {
        // Each failed check after OpenSource closes both the converter and the source, so a failed
        // open leaves decoder_ null and read returning 0.
        converter_.CloseConverter();
        chosen->CloseSource();
        return false;
    }
    decoder_ = chosen;
    sampleRate_ = converter_.OutputSamplerate();
    channels_ = converter_.OutputChannels();
    return true;
}

int PcmFileReader::read(float* out, int frames)
{
    if (!decoder_ || ended_ || frames <= 0)
        return 0;
    pcm_.resize(std::size_t(frames) * std::size_t(channels_));
    const auto wanted = std::int32_t(pcm_.size() * sizeof(std::int16_t));
    std::int32_t got = 0;
    // A short or failed read marks the end; later calls return 0 until the next open.
    if (!converter_.GetSamples(pcm_.data(), wanted, got) || got < wanted)
        ended_ = true;
    // Only whole frames are returned; e.g. 10 bytes of stereo is 5 samples and 2 frames, and the
    // odd sample is dropped.
    const int whole = std::max(got, 0) / int(sizeof(std::int16_t)) / channels_;
    const int samples = whole * channels_;
    for (int i = 0; i < samples; ++i)
        out[i] = float(pcm_[std::size_t(i)]) / 32768.0f;
    return whole;
}

} // namespace aurivo
