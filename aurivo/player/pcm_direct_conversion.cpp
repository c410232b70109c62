/*
 * Converts plain integer PCM to 8- or 16-bit output by keeping each sample's top byte or bytes,
 * and mixes more than two channels down with a StereoDownmix. create checks the header, works out
 * the sample container width and makes the downmix when one is needed. convert handles whole
 * frames only: it converts each sample straight into the output, or, with a downmix, into unmixed_
 * first, which the downmix then writes to the output.
 */
#include "aurivo/player/pcm_direct_conversion.h"

#include "aurivo/decoders/played_channels.h"
#include "aurivo/decoders/stereo_downmix.h"

#include <QtEndian>

#include <algorithm>

namespace aurivo {

std::unique_ptr<PcmDirectConversion> PcmDirectConversion::create(const WaveFormat& source, int outputBits,
                                                                 std::uint64_t speakerMask)
{
    if (source.formatTag != WaveFormat::PcmTag || source.channels == 0 || source.blockAlign == 0)
        return nullptr;
    // blockAlign must split evenly across the channels; e.g. blockAlign 6 with 2 channels gives
    // 3-byte samples.
    if (source.blockAlign % source.channels != 0)
        return nullptr;
    const int container = source.blockAlign / source.channels;
    if (container < 1 || container > 4 || (outputBits != 8 && outputBits != 16))
        return nullptr;
    // Samples wider than 8 bits only go to 8-bit output when forced there by a
    // failed 16-bit open, which cannot happen here; refuse it rather than guess.
    if (outputBits == 8 && container != 1)
        return nullptr;
    std::unique_ptr<StereoDownmix> downmix;
    // A downmix is made only when the played channel count differs from the source's; it works on
    // samples of the output width.
    if (playedChannels(source.channels) != source.channels) {
        downmix = StereoDownmix::create(source.channels, speakerMask, outputBits / 8);
        if (!downmix)
            return nullptr;
    }
    return std::unique_ptr<PcmDirectConversion>(
        new PcmDirectConversion(source.channels, container, outputBits, std::move(downmix)));
}

PcmDirectConversion::PcmDirectConversion(int channels, int containerBytes, int outputBits,
                                         std::unique_ptr<StereoDownmix> downmix)
    : channels_(channels),
      outputChannels_(playedChannels(channels)),
      containerBytes_(containerBytes),
      outputBits_(outputBits),
      downmix_(std::move(downmix))
{
}

PcmDirectConversion::~PcmDirectConversion() = default;

int PcmDirectConversion::sourceBytesFor(int outputBytes) const
{
    const int outFrame = outputBits_ / 8 * outputChannels_;
    // Example: 8000 output bytes of 16-bit stereo from 24-bit stereo is 2000 frames times 6 bytes,
    // 12000 source bytes; a request smaller than one output frame still asks for one frame.
    return std::max(1, outputBytes / outFrame) * containerBytes_ * channels_;
}

void PcmDirectConversion::convertSamples(const std::uint8_t* source, int samples, std::uint8_t* out) const
{
    for (int i = 0; i < samples; ++i) {
        const std::uint8_t* s = source + std::size_t(i) * std::size_t(containerBytes_);
        if (outputBits_ == 8) {
            out[i] = s[0];  // 8-bit stays as it is
            continue;
        }
        std::int16_t v;
        switch (containerBytes_) {
        // 8-bit PCM is unsigned: subtracting 128 and multiplying by 256 maps 0..255 to
        // -32768..32512, e.g. 200 becomes 18432.
        case 1: v = std::int16_t((int(s[0]) - 128) * 256); break;
        case 2: v = qFromLittleEndian<std::int16_t>(s); break;
        // In 3- and 4-byte little-endian samples the last two bytes are the most significant; a
        // 24-bit sample keeps bytes 1 and 2 and drops the low byte.
        default: v = qFromLittleEndian<std::int16_t>(s + containerBytes_ - 2); break;  // the top two bytes
        }
        qToLittleEndian(v, out + 2 * i);
    }
}

int PcmDirectConversion::convert(const std::uint8_t* source, int bytes, bool last,
                                 std::vector<std::uint8_t>& output)
{
    // A tail shorter than a frame is left unconverted and, unless last is set, reported as unused;
    // e.g. 1000 bytes of 24-bit stereo is 166 frames with 4 bytes left over.
    const int frameBytes = containerBytes_ * channels_;
    const int frames = bytes / frameBytes;
    const int samples = frames * channels_;
    const std::size_t sampleBytes = std::size_t(outputBits_ / 8);
    const std::size_t start = output.size();
    // The output grows by outputChannels_ samples per frame, which after a downmix is fewer than
    // the source's channels.
    output.resize(start + std::size_t(frames) * std::size_t(outputChannels_) * sampleBytes);
    if (downmix_) {
        unmixed_.resize(std::size_t(samples) * sampleBytes);
        convertSamples(source, samples, unmixed_.data());
        downmix_->mix(unmixed_.data(), frames, output.data() + start);
    } else {
        convertSamples(source, samples, output.data() + start);
    }
    // A partial frame at the very end of a file is noise: it is used up, not played.
    return last ? bytes : frames * frameBytes;
}

} // namespace aurivo
