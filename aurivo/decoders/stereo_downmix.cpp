/*
 * Builds swresample contexts that mix multichannel PCM down. openResampler allocates one from an
 * output side and an input side and sets the mix levels before swr_init. StereoDownmix::create
 * uses it with equal rates, so the context only rematrixes integer PCM, which mix then converts
 * one block at a time.
 */
#include "aurivo/decoders/stereo_downmix.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <bit>
#include <cmath>

namespace aurivo {

std::uint64_t defaultSpeakerMask(int channels)
{
    switch (channels) {
    case 1: return AV_CH_LAYOUT_MONO;
    case 2: return AV_CH_LAYOUT_STEREO;
    case 3: return AV_CH_LAYOUT_SURROUND;
    case 4: return AV_CH_LAYOUT_QUAD;
    case 5: return AV_CH_LAYOUT_5POINT0_BACK;
    case 6: return AV_CH_LAYOUT_5POINT1_BACK;
    case 7: return AV_CH_LAYOUT_6POINT1;
    case 8: return AV_CH_LAYOUT_7POINT1;
    default: return 0;
    }
}

void playedLayout(int sourceChannels, AVChannelLayout* layout)
{
    av_channel_layout_uninit(layout);
    av_channel_layout_from_mask(layout, sourceChannels == 1 ? AV_CH_LAYOUT_MONO : AV_CH_LAYOUT_STEREO);
}

SwrContext* openResampler(const ResamplerSide& out, const ResamplerSide& in)
{
    SwrContext* resampler = nullptr;
    // FFmpeg 5 takes the layouts by plain pointer but only reads them.
    if (swr_alloc_set_opts2(&resampler, const_cast<AVChannelLayout*>(out.layout), AVSampleFormat(out.format), out.rate,
                            const_cast<AVChannelLayout*>(in.layout), AVSampleFormat(in.format), in.rate, 0, nullptr) < 0)
        return nullptr;
    // The mix options are set before swr_init below; when init fails the context is freed and null
    // is returned.
    av_opt_set_double(resampler, "center_mix_level", M_SQRT1_2, 0);
    av_opt_set_double(resampler, "surround_mix_level", M_SQRT1_2, 0);
    av_opt_set_double(resampler, "lfe_mix_level", 0.0, 0);
    av_opt_set_double(resampler, "rematrix_maxval", 1.0, 0);
    if (swr_init(resampler) < 0)
        swr_free(&resampler);
    return resampler;
}

std::unique_ptr<StereoDownmix> StereoDownmix::create(int channels, std::uint64_t speakerMask, int bytesPerSample)
{
    // Only 8-bit and 16-bit integer samples with more than two channels are taken; mono and stereo
    // need no mix.
    if (channels <= 2 || (bytesPerSample != 1 && bytesPerSample != 2))
        return nullptr;
    // A mask naming a different number of speakers than the file has, e.g. 0 or a stereo mask for
    // six channels, is replaced by the default for the count.
    if (std::popcount(speakerMask) != channels)
        speakerMask = defaultSpeakerMask(channels);
    if (speakerMask == 0)
        return nullptr;
    AVChannelLayout in{};
    AVChannelLayout out{};
    av_channel_layout_from_mask(&in, speakerMask);
    playedLayout(channels, &out);
    // Samples keep their width on both sides; only the channel count changes.
    const int format = bytesPerSample == 1 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
    // The same rate in and out: the resampler only mixes, and hands out every frame at once.
    SwrContext* resampler = openResampler({&out, format, 48000}, {&in, format, 48000});
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (!resampler)
        return nullptr;
    return std::unique_ptr<StereoDownmix>(new StereoDownmix(resampler, channels));
}

StereoDownmix::~StereoDownmix()
{
    swr_free(&resampler_);
}

void StereoDownmix::mix(const std::uint8_t* in, int frames, std::uint8_t* out)
{
    if (frames > 0)
        swr_convert(resampler_, &out, frames, &in, frames);
}

} // namespace aurivo
