/*
 * Turns non-PCM WAVE data into 8- or 16-bit interleaved PCM through an FFmpeg decoder and a
 * resampler. create looks up the decoder by RIFF format tag, fills the codec context from the WAVE
 * header and extra bytes, and opens it. convert then cuts the source into packets of packetBytes_,
 * sends each to the decoder and drains the frames it yields. appendFrame builds the resampler from
 * the first decoded frame and appends each frame's output to the caller's vector. A call with last
 * set flushes both the decoder and the resampler, so it belongs after all the data.
 */
#include "aurivo/player/codec_conversion.h"

#include "aurivo/decoders/ffmpeg_process_setup.h"
#include "aurivo/decoders/played_channels.h"
#include "aurivo/decoders/stereo_downmix.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <bit>
#include <cstring>

namespace aurivo {

namespace {

// Coded formats (ADPCM, GSM) go to the decoder one block per packet, as their
// decoders take them (several blocks in one packet make them warn on every packet).
// Sample-by-sample formats (A-law, mu-law, float), whose block is one frame, go in
// packets of about 4 KiB, as FFmpeg's own WAV reader cuts them.
constexpr int PacketTarget = 4096;
// A block align of at least this many bytes is taken as one coded block per packet; smaller ones
// are treated as sample-by-sample formats.
constexpr int SmallestCodedBlock = 64;

} // namespace

CodecConversion::CodecConversion(const WaveFormat& source, int outputBits)
    : source_(source), outputBits_(outputBits), outputChannels_(playedChannels(source.channels))
{
    // Example: blockAlign 256 gives packets of 256 bytes; blockAlign 6 gives 4096 / 6 * 6 = 4092,
    // a whole number of frames; blockAlign 0 or 1 gives 4096.
    if (source.blockAlign >= SmallestCodedBlock)
        packetBytes_ = source.blockAlign;
    else if (source.blockAlign > 1)
        packetBytes_ = PacketTarget / source.blockAlign * source.blockAlign;
    else
        packetBytes_ = PacketTarget;
}

CodecConversion::~CodecConversion()
{
    // Each of these FFmpeg free calls takes the address of the pointer, frees the object if there
    // is one and nulls the pointer, so a conversion dropped part-way through create is torn down
    // the same way.
    swr_free(&swr_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
}

namespace {

const AVCodec* decoderForTag(std::uint16_t formatTag)
{
    prepareFfmpeg();
    // The tag is mapped through libavformat's RIFF audio table, passed as a null-terminated list,
    // to a codec id and then to a registered decoder.
    const AVCodecTag* const tags[] = {avformat_get_riff_audio_tags(), nullptr};
    const AVCodecID id = av_codec_get_id(tags, formatTag);
    return id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_decoder(id);
}

} // namespace

bool CodecConversion::knowsTag(std::uint16_t formatTag)
{
    return decoderForTag(formatTag) != nullptr;
}

std::unique_ptr<CodecConversion> CodecConversion::create(const WaveFormat& source, const std::uint8_t* extra,
                                                         int extraBytes, int outputBits, std::uint64_t speakerMask)
{
    // Only 8- and 16-bit output is built; a zero channel count or rate is refused before any
    // FFmpeg object is made.
    if (source.channels == 0 || source.samplesPerSec == 0 || (outputBits != 8 && outputBits != 16))
        return nullptr;
    const AVCodec* decoder = decoderForTag(source.formatTag);
    if (!decoder)
        return nullptr;

    std::unique_ptr<CodecConversion> c(new CodecConversion(source, outputBits));
    c->codec_ = avcodec_alloc_context3(decoder);
    c->packet_ = av_packet_alloc();
    c->frame_ = av_frame_alloc();
    // Returning here drops c, whose destructor frees whatever was allocated.
    if (!c->codec_ || !c->packet_ || !c->frame_)
        return nullptr;
    AVCodecContext* ctx = c->codec_;
    ctx->codec_tag = source.formatTag;
    ctx->sample_rate = int(source.samplesPerSec);
    // A mask whose set bits don't match the channel count is replaced by the default for that
    // count, e.g. mask 0x3 with 6 channels; if that is still 0, FFmpeg's own default layout for
    // the count is used.
    if (std::popcount(speakerMask) != source.channels)
        speakerMask = defaultSpeakerMask(source.channels);
    if (speakerMask != 0)
        av_channel_layout_from_mask(&ctx->ch_layout, speakerMask);
    else
        av_channel_layout_default(&ctx->ch_layout, source.channels);
    ctx->block_align = source.blockAlign;
    ctx->bit_rate = std::int64_t(source.avgBytesPerSec) * 8;
    ctx->bits_per_coded_sample = source.bitsPerSample;
    if (extra && extraBytes > 0) {
        // The extra bytes are copied into a zeroed buffer with FFmpeg's input padding after them;
        // the codec context then owns it and avcodec_free_context releases it.
        ctx->extradata = static_cast<std::uint8_t*>(av_mallocz(std::size_t(extraBytes) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!ctx->extradata)
            return nullptr;
        std::memcpy(ctx->extradata, extra, std::size_t(extraBytes));
        ctx->extradata_size = extraBytes;
    }
    if (avcodec_open2(ctx, decoder, nullptr) < 0)
        return nullptr;
    return c;
}

int CodecConversion::sourceBytesFor(int outputBytes) const
{
    // Half a second of output is about half a second of source.
    const int outFrame = std::max(1, outputBits_ / 8 * outputChannels_);
    // Example: 8000 output bytes of 16-bit stereo is 2000 frames, at 8000 Hz that is 0.25 s, and
    // with avgBytesPerSec 4055 about 1013 source bytes, rounded up to whole 256-byte packets:
    // 1024. The result is never less than one packet.
    const double seconds = double(outputBytes) / outFrame / double(source_.samplesPerSec);
    const int wanted = int(seconds * source_.avgBytesPerSec);
    return std::max(1, (wanted + packetBytes_ - 1) / packetBytes_) * packetBytes_;
}

int CodecConversion::convert(const std::uint8_t* source, int bytes, bool last, std::vector<std::uint8_t>& output)
{
    int used = 0;
    // Unless last is set, only whole packets are decoded; the leftover bytes are reported as
    // unused so the caller passes them again with the next data.
    while (bytes - used >= packetBytes_) {
        decodePacket(source + used, packetBytes_, output);
        used += packetBytes_;
    }
    if (!last)
        return used;
    if (bytes > used)
        decodePacket(source + used, bytes - used, output);
    // End of stream: let the decoder and the resampler give up what they hold.
    if (avcodec_send_packet(codec_, nullptr) >= 0)
        drainFrames(output);
    if (swr_) {
        // With no new input, swr_get_out_samples gives how many samples the resampler still holds,
        // and swr_convert with no input flushes them.
        const int room = swr_get_out_samples(swr_, 0);
        if (room > 0) {
            const std::size_t frameBytes = std::size_t(outputBits_ / 8 * outputChannels_);
            const std::size_t start = output.size();
            output.resize(start + std::size_t(room) * frameBytes);
            std::uint8_t* out = output.data() + start;
            const int made = swr_convert(swr_, &out, room, nullptr, 0);
            output.resize(start + std::size_t(std::max(made, 0)) * frameBytes);
        }
    }
    // On the last call every byte counts as used, whatever the decoding results were.
    return bytes;
}

bool CodecConversion::decodePacket(const std::uint8_t* data, int size, std::vector<std::uint8_t>& output)
{
    // The packet owns a padded copy: decoders may read a little past the end.
    if (av_new_packet(packet_, size) < 0)
        return false;
    std::memcpy(packet_->data, data, std::size_t(size));
    const int sent = avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
    // Any error but EAGAIN drops this packet and returns false; convert ignores the result and
    // goes on with the next packet.
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return false;  // a damaged block is skipped, the next one may be fine
    return drainFrames(output);
}

bool CodecConversion::drainFrames(std::vector<std::uint8_t>& output)
{
    for (;;) {
        const int got = avcodec_receive_frame(codec_, frame_);
        // EAGAIN means more input is needed and EOF that a flush is complete; both end the loop as
        // success.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        const bool ok = appendFrame(output);
        // The frame is unreferenced before any return so frame_ can be filled again by the next
        // receive.
        av_frame_unref(frame_);
        if (!ok)
            return false;
    }
}

bool CodecConversion::appendFrame(std::vector<std::uint8_t>& output)
{
    // The resampler is built from the first frame, since only a decoded frame shows the decoder's
    // real sample format and layout; later frames go through the same resampler.
    if (!swr_) {
        AVChannelLayout outLayout{};
        // With an unchanged channel count the default layout for it is used; otherwise
        // playedLayout gives the layout of the mixed-down output.
        if (outputChannels_ == source_.channels)
            av_channel_layout_default(&outLayout, outputChannels_);
        else
            playedLayout(source_.channels, &outLayout);
        const int outFormat = outputBits_ == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16;
        // The output keeps the frame's sample rate; only the layout and sample format change.
        swr_ = openResampler({&outLayout, outFormat, frame_->sample_rate},
                             {&frame_->ch_layout, frame_->format, frame_->sample_rate});
        av_channel_layout_uninit(&outLayout);
        if (!swr_)
            return false;
    }
    // The vector is grown to the resampler's upper bound for this input plus what it holds, then
    // cut back to the count made; e.g. 1152 samples of 16-bit stereo reserve 4608 bytes.
    const int room = swr_get_out_samples(swr_, frame_->nb_samples);
    if (room <= 0)
        return true;
    const std::size_t frameBytes = std::size_t(outputBits_ / 8 * outputChannels_);
    const std::size_t start = output.size();
    output.resize(start + std::size_t(room) * frameBytes);
    std::uint8_t* out = output.data() + start;
    const int made = swr_convert(swr_, &out, room, const_cast<const std::uint8_t**>(frame_->extended_data),
                                 frame_->nb_samples);
    output.resize(start + std::size_t(std::max(made, 0)) * frameBytes);
    return made >= 0;
}

} // namespace aurivo
