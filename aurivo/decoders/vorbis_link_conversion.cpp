/*
 * Converts one Ogg Vorbis link's 16-bit interleaved samples into the output shape through a
 * libswresample context. prepare builds that context lazily and rebuilds it whenever the link's
 * rate or channel count changes. convert first puts each frame into speaker order in ordered_,
 * then append has the resampler write straight onto the end of the caller's byte vector. drain
 * flushes what the context still holds and frees it, while reset frees it without flushing, so any
 * held samples are lost.
 */
#include "aurivo/decoders/vorbis_link_conversion.h"

#include "aurivo/decoders/stereo_downmix.h"

#include <QtEndian>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <array>

namespace aurivo {

namespace {

// For each channel count, the Vorbis channel that goes to each speaker in FFmpeg's
// order (front left, front right, centre, LFE, back left, back right, …). Vorbis puts
// the centre between the fronts and the LFE last.
constexpr std::array<std::array<int, 8>, 9> SpeakerOrder{{
    {},
    {0},
    {0, 1},
    {0, 2, 1},
    {0, 1, 2, 3},
    {0, 2, 1, 3, 4},
    {0, 2, 1, 5, 3, 4},
    {0, 2, 1, 6, 5, 3, 4},
    {0, 2, 1, 7, 5, 6, 3, 4},
}};

} // namespace

VorbisLinkConversion::VorbisLinkConversion(int outputRate, int outputChannels)
    : outputRate_(outputRate), outputChannels_(outputChannels)
{
}

VorbisLinkConversion::~VorbisLinkConversion()
{
    swr_free(&resampler_);
}

bool VorbisLinkConversion::passesThrough(int rate, int channels) const
{
    return rate == outputRate_ && channels == outputChannels_;
}

void VorbisLinkConversion::reset()
{
    swr_free(&resampler_);
    inputRate_ = inputChannels_ = 0;
}

bool VorbisLinkConversion::prepare(int rate, int channels)
{
    // Same shape as the open context: it is kept, so samples it still holds carry over into the
    // next block.
    if (resampler_ && rate == inputRate_ && channels == inputChannels_)
        return true;
    reset();
    // These bounds also guard SpeakerOrder, which has rows only for 0 to 8 channels; a failed
    // check leaves no context, so holdsSamples() turns false.
    if (channels < 1 || channels > MaxChannels || rate < 1)
        return false;
    AVChannelLayout in{};
    AVChannelLayout out{};
    av_channel_layout_from_mask(&in, defaultSpeakerMask(channels));
    playedLayout(outputChannels_, &out);
    resampler_ = openResampler({&out, AV_SAMPLE_FMT_S16, outputRate_}, {&in, AV_SAMPLE_FMT_S16, rate});
    // The layouts are released whether or not the resampler opened.
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (!resampler_)
        return false;
    inputRate_ = rate;
    inputChannels_ = channels;
    return true;
}

void VorbisLinkConversion::append(const std::uint8_t** in, int frames, std::vector<std::uint8_t>& out)
{
    // An upper bound on output frames for this input plus anything held; the vector grows by that
    // much and is cut back to what was made, e.g. stereo output with room 1200 grows it by 4800
    // bytes first.
    const int room = swr_get_out_samples(resampler_, frames);
    if (room <= 0)
        return;
    const std::size_t frameBytes = std::size_t(outputChannels_) * sizeof(std::int16_t);
    const std::size_t start = out.size();
    out.resize(start + std::size_t(room) * frameBytes);
    std::uint8_t* target = out.data() + start;
    const int made = swr_convert(resampler_, &target, room, in, frames);
    // A negative count from swr_convert counts as nothing made, so a failed call leaves `out` at
    // its old size.
    out.resize(start + std::size_t(made > 0 ? made : 0) * frameBytes);
}

bool VorbisLinkConversion::convert(const std::uint8_t* samples, int frames, int rate, int channels,
                                   std::vector<std::uint8_t>& out)
{
    if (!prepare(rate, channels))
        return false;
    // Maps each speaker slot to a Vorbis channel; with 3 channels, {0, 2, 1} turns Vorbis left,
    // centre, right into left, right, centre.
    const auto& order = SpeakerOrder[std::size_t(channels)];
    ordered_.resize(std::size_t(frames) * std::size_t(channels));
    for (int f = 0; f < frames; ++f) {
        // Samples are read byte by byte with qFromLittleEndian, so the source needs no alignment;
        // ordered_ then holds native int16 as AV_SAMPLE_FMT_S16 expects.
        const std::uint8_t* from = samples + std::size_t(f) * std::size_t(channels) * 2;
        std::int16_t* to = ordered_.data() + std::size_t(f) * std::size_t(channels);
        for (int c = 0; c < channels; ++c)
            to[c] = qFromLittleEndian<std::int16_t>(from + 2 * order[std::size_t(c)]);
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(ordered_.data());
    append(&in, frames, out);
    return true;
}

void VorbisLinkConversion::drain(std::vector<std::uint8_t>& out)
{
    // A null input with zero frames makes swr_convert flush what it has buffered.
    if (resampler_)
        append(nullptr, 0, out);
    reset();
}

} // namespace aurivo
