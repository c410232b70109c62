/*
 * Wraps FFmpeg demuxing, decoding and resampling into a pull reader of interleaved PCM at the
 * codec's sample rate and a chosen sample width. open or openStream builds the format context;
 * openContext then picks the audio stream, opens its decoder, works out the length in frames and
 * decodes one frame to fix the origin timestamp. read copies from pending_, which decodeMore
 * refills by feeding packets to the decoder and passing each frame to convertFrame for resampling
 * and trimming. seekToFrame seeks the container ahead of the target and relies on convertFrame to
 * drop frames before discardBefore_, or else decodes from the start. close frees and resets
 * everything and runs before each open.
 */
#include "aurivo/decoders/ffmpeg_audio_reader.h"

#include "aurivo/decoders/ffmpeg_process_setup.h"
#include "aurivo/decoders/played_channels.h"
#include "aurivo/decoders/stereo_downmix.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace aurivo {

namespace {

// Decoding starts this long before a seek target so that codecs which build on the
// previous frames (the MP3 bit reservoir, overlapping transforms) are settled when the
// target frame comes out.
constexpr double SeekPrerollSeconds = 0.5;

// S24 is produced as 32-bit samples and cut to three bytes in convertFrame; S16 and any other
// value give signed 16-bit.
AVSampleFormat convertedFormat(FfmpegAudioReader::SampleWidth width)
{
    switch (width) {
    case FfmpegAudioReader::SampleWidth::U8:
        return AV_SAMPLE_FMT_U8;
    case FfmpegAudioReader::SampleWidth::S24:
        return AV_SAMPLE_FMT_S32;
    case FfmpegAudioReader::SampleWidth::F32:
        return AV_SAMPLE_FMT_FLT;
    case FfmpegAudioReader::SampleWidth::S16:
        break;
    }
    return AV_SAMPLE_FMT_S16;
}

// With a demuxer name the format is forced instead of probed; an unknown name fails before the
// file is touched.
AVFormatContext* openContainer(const QString& path, const char* demuxer)
{
    prepareFfmpeg();
    const AVInputFormat* forced = nullptr;
    if (demuxer) {
        forced = av_find_input_format(demuxer);
        if (!forced)
            return nullptr;
    }
    AVFormatContext* ctx = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&ctx, name.constData(), forced, nullptr) < 0)
        return nullptr;
    return ctx;
}

// FFmpeg polls this during blocking I/O and a nonzero return makes the pending operation fail, so
// setting the atomic flag from another thread cuts a slow connect or read short; a null flag never
// aborts.
int abortRequested(void* flag)
{
    return flag && static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

} // namespace

bool FfmpegAudioReader::isStreamAddress(const QString& path)
{
    for (const char* scheme : {"http://", "https://", "mms://"})
        if (path.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

FfmpegAudioReader::OpenResult FfmpegAudioReader::openStream(const QString& address, double timeoutSeconds,
                                                            const std::atomic<bool>* abort)
{
    close();
    if (!isStreamAddress(address))
        return OpenResult::CannotOpen;
    prepareFfmpeg();
    // A function-local static runs the network initialisation once per process, however many
    // streams are opened.
    static const int networkReady = avformat_network_init();
    (void)networkReady;
    format_ = avformat_alloc_context();
    if (!format_)
        return OpenResult::CannotOpen;
    // Installed before avformat_open_input so the abort flag also covers connecting and probing.
    format_->interrupt_callback.callback = abortRequested;
    format_->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(abort);
    AVDictionary* options = nullptr;
    // FFmpeg takes both timeouts in microseconds, as text: 7.5 seconds becomes "7500000".
    const QByteArray micro = QByteArray::number(qint64(timeoutSeconds * 1e6));
    av_dict_set(&options, "timeout", micro.constData(), 0);     // connecting and each socket wait
    av_dict_set(&options, "rw_timeout", micro.constData(), 0);  // any protocol's read
    // FFmpeg names Windows Media streams by their transport.
    QByteArray url = address.toUtf8();
    if (url.toLower().startsWith("mms://"))
        url = "mmsh://" + url.mid(6);
    const int opened = avformat_open_input(&format_, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        format_ = nullptr;  // freed by the failed open
        return OpenResult::CannotOpen;
    }
    // No length rule is passed, so openContext neither counts packets nor reports a length: a
    // stream's total stays 0.
    return openContext(std::nullopt);
}

FfmpegAudioReader::~FfmpegAudioReader()
{
    close();
}

FfmpegAudioReader::OpenResult FfmpegAudioReader::open(const QString& path, const char* demuxer, LengthRule length)
{
    close();
    format_ = openContainer(path, demuxer);
    if (!format_)
        return OpenResult::CannotOpen;
    return openContext(length);
}

FfmpegAudioReader::OpenResult FfmpegAudioReader::openContext(std::optional<LengthRule> length)
{
    if (avformat_find_stream_info(format_, nullptr) < 0) {
        close();
        return OpenResult::CannotOpen;
    }
    const AVCodec* decoder = nullptr;
    // Chooses the audio stream and its decoder together; a file with no audio, or with no decoder
    // for its audio, gives NoAudio.
    streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (streamIndex_ < 0 || !decoder) {
        close();
        return OpenResult::NoAudio;
    }
    AVStream* stream = format_->streams[streamIndex_];
    codec_ = avcodec_alloc_context3(decoder);
    if (codec_)
        codec_->pkt_timebase = stream->time_base;  // lets the decoder move timestamps past trimmed samples
    // A decoder that opens but reports no sample rate or no channels is refused, since every
    // conversion and length below depends on both.
    if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0
        || avcodec_open2(codec_, decoder, nullptr) < 0 || codec_->sample_rate <= 0
        || codec_->ch_layout.nb_channels <= 0) {
        close();
        return OpenResult::NoAudio;
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) {
        close();
        return OpenResult::CannotOpen;
    }
    // Only the streams that are decoded are demuxed in full.
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        if (int(i) != streamIndex_)
            format_->streams[i]->discard = AVDISCARD_ALL;
    }

    sampleRate_ = codec_->sample_rate;
    channels_ = playedChannels(codec_->ch_layout.nb_channels);
    sourceBits_ = stream->codecpar->bits_per_raw_sample > 0 ? stream->codecpar->bits_per_raw_sample
                                                            : stream->codecpar->bits_per_coded_sample;
    bitRate_ = format_->bit_rate > 0 ? format_->bit_rate : stream->codecpar->bit_rate;

    // One tick per sample frame, so rescaling into it gives frames: a timestamp of 270000 in
    // 1/90000 at 44100 Hz becomes 132300 frames.
    const AVRational perFrame{1, sampleRate_};
    // MP3 lengths are counted unless the header is asked for: without a Xing/Info
    // header FFmpeg only estimates them from the bit rate (wrong for VBR and beside
    // tags), and with one it counts the encoder's delay and padding that decoding drops.
    const bool hasLength = length.has_value();
    // True only for the Counted rule on an MP3 or on a container whose duration is a bit-rate
    // estimate; the Header rule and streams skip the scan.
    const bool countPackets = length == LengthRule::Counted
                              && (format_->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE
                                  || std::strcmp(format_->iformat->name, "mp3") == 0);
    // -1 marks the length as unknown so the fallbacks below can fill it in.
    totalFrames_ = countPackets ? countFramesByPackets() : -1;
    // The count read the file to its end; decoding starts from the beginning again.
    if (countPackets && !rewindToStart()) {
        close();
        return OpenResult::CannotOpen;
    }
    if (totalFrames_ < 0 && stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        totalFrames_ = av_rescale_q(stream->duration, stream->time_base, perFrame);
        // An Ogg stream's length counts the samples the decoder drops at its start
        // (Opus's pre-skip).
        if (std::strcmp(format_->iformat->name, "ogg") == 0 && stream->codecpar->initial_padding > 0)
            totalFrames_ = std::max<std::int64_t>(0, totalFrames_ - stream->codecpar->initial_padding);
    }
    // The container duration is in microseconds: 3.5 s at 48000 Hz gives 168000 frames.
    if (totalFrames_ < 0 && format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        totalFrames_ = av_rescale_q(format_->duration, AV_TIME_BASE_Q, perFrame);
    // A length still unknown becomes 0, and without a length rule it is 0 in every case.
    totalFrames_ = hasLength ? std::max<std::int64_t>(totalFrames_, 0) : 0;

    // The first frame's timestamp is where the sound starts: seeks are placed against
    // it so that they agree with reading from the start.
    decodeMore();
    return OpenResult::Ok;
}

void FfmpegAudioReader::close()
{
    // Each FFmpeg free call takes the pointer's address and nulls it, so close can run again on a
    // closed reader, as open, openStream and the destructor do.
    swr_free(&converter_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    converterInFormat_ = -1;
    converterInRate_ = 0;
    converterInLayout_ = 0;
    converterInChannels_ = 0;
    streamIndex_ = -1;
    // A width set before open is reset here, so setSampleWidth takes effect only when called after
    // open.
    width_ = SampleWidth::S16;
    sampleRate_ = 0;
    channels_ = 0;
    sourceBits_ = 0;
    totalFrames_ = 0;
    bitRate_ = 0;
    pending_.clear();
    pendingOffset_ = 0;
    nextDecodedFrame_ = 0;
    landedAt_ = 0;
    originFrame_ = 0;
    blockFrames_ = 0;
    originKnown_ = false;
    position_ = 0;
    discardBefore_ = 0;
    timestampsNeeded_ = false;
    flushing_ = false;
    ended_ = false;
}

void FfmpegAudioReader::setSampleWidth(SampleWidth width)
{
    width_ = width;
    swr_free(&converter_);
}

std::vector<std::pair<QString, QString>> FfmpegAudioReader::metadata() const
{
    std::vector<std::pair<QString, QString>> out;
    if (!format_)
        return out;
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, so the loop walks the whole
    // container dictionary; the stream's own metadata is not read.
    while ((entry = av_dict_get(format_->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        out.emplace_back(QString::fromUtf8(entry->key), QString::fromUtf8(entry->value));
    return out;
}

// The packet durations are summed in the stream's time base, while the trimmed counts are already
// in samples and are subtracted only after rescaling.
std::int64_t FfmpegAudioReader::countFramesByPackets()
{
    const AVRational timeBase = format_->streams[streamIndex_]->time_base;
    std::int64_t total = 0;
    std::int64_t trimmed = 0;
    while (av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index == streamIndex_ && packet_->duration > 0) {
            total += packet_->duration;
            // Gapless files name the encoder's delay and padding, which the decoder
            // drops from the first and last packets.
            size_t size = 0;
            if (const std::uint8_t* skip = av_packet_get_side_data(packet_, AV_PKT_DATA_SKIP_SAMPLES, &size);
                skip && size >= 8)
                trimmed += std::int64_t(AV_RL32(skip)) + std::int64_t(AV_RL32(skip + 4));
        }
        av_packet_unref(packet_);
    }
    // The scan also leaves FFmpeg an index of the whole file for exact seeks.
    if (total <= 0)
        return -1;
    // Example: 134784 ticks in 1/44100 at 44100 Hz, minus 2105 trimmed, gives 132679 frames.
    return std::max<std::int64_t>(0, av_rescale_q(total, timeBase, AVRational{1, sampleRate_}) - trimmed);
}

bool FfmpegAudioReader::configureConverter()
{
    const std::uint64_t layout = frame_->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? frame_->ch_layout.u.mask : 0;
    // The resampler is reused while the input format, rate, layout and channel count stay the
    // same; any change in the middle of a file rebuilds it.
    if (converter_ && converterInFormat_ == frame_->format && converterInRate_ == frame_->sample_rate
        && converterInLayout_ == layout && converterInChannels_ == frame_->ch_layout.nb_channels)
        return true;
    swr_free(&converter_);
    AVChannelLayout outLayout{};
    av_channel_layout_copy(&outLayout, &codec_->ch_layout);
    if (outLayout.nb_channels != channels_)
        playedLayout(channels_, &outLayout);
    // Channels in no named order are taken to stand where files usually put them, so
    // that they can be mixed down.
    AVChannelLayout inLayout{};
    av_channel_layout_copy(&inLayout, &frame_->ch_layout);
    // When defaultSpeakerMask has no mask for the count, the layout stays unspecified.
    if (inLayout.order == AV_CHANNEL_ORDER_UNSPEC && defaultSpeakerMask(inLayout.nb_channels) != 0) {
        const int count = inLayout.nb_channels;
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_from_mask(&inLayout, defaultSpeakerMask(count));
    }
    // The output rate is sampleRate_ fixed at open, so a frame at another rate is resampled back
    // to it.
    converter_ = openResampler({&outLayout, convertedFormat(width_), sampleRate_},
                               {&inLayout, frame_->format, frame_->sample_rate});
    av_channel_layout_uninit(&outLayout);
    av_channel_layout_uninit(&inLayout);
    if (!converter_)
        return false;
    converterInFormat_ = frame_->format;
    converterInRate_ = frame_->sample_rate;
    converterInLayout_ = layout;
    converterInChannels_ = frame_->ch_layout.nb_channels;
    return true;
}

bool FfmpegAudioReader::convertFrame()
{
    if (frame_->nb_samples <= 0 || !configureConverter())
        return false;
    std::int64_t first = nextDecodedFrame_;
    // Timestamps are read for the first frame after open, which fixes the origin, and for the
    // first frame after a timestamp seek; other frames follow on from nextDecodedFrame_.
    if (!originKnown_ || timestampsNeeded_) {
        const AVStream* stream = format_->streams[streamIndex_];
        const std::int64_t ts = frame_->best_effort_timestamp;
        const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        // A frame without a timestamp is taken to start at the discard point, so nothing of it is
        // dropped.
        const std::int64_t stamped = ts != AV_NOPTS_VALUE ? av_rescale_q(ts - start, stream->time_base, AVRational{1, sampleRate_})
                                                          : originFrame_ + discardBefore_;
        if (!originKnown_) {
            originFrame_ = stamped;
            blockFrames_ = frame_->nb_samples;
            originKnown_ = true;
        } else {
            first = stamped - originFrame_;
            // Timestamps coarser than a sample (ASF counts milliseconds) only say which
            // block this is; every block before it had the first block's length.
            if (av_q2d(stream->time_base) * sampleRate_ > 1.0 && blockFrames_ > 0)
                first = std::llround(double(first) / blockFrames_) * blockFrames_;
            // seekToFrame compares this with its target to see whether the container landed too
            // late.
            landedAt_ = first;
        }
        timestampsNeeded_ = false;
    }

    const int capacity = swr_get_out_samples(converter_, frame_->nb_samples);
    if (capacity <= 0)
        return false;
    const int sampleBytes = av_get_bytes_per_sample(convertedFormat(width_));
    std::vector<std::uint8_t> converted(std::size_t(capacity) * std::size_t(channels_ * sampleBytes));
    std::uint8_t* out = converted.data();
    const int frames = swr_convert(converter_, &out, capacity, const_cast<const std::uint8_t**>(frame_->extended_data),
                                   frame_->nb_samples);
    // Zero output, the resampler holding all samples back, counts as success with nothing added; a
    // negative error counts as failure.
    if (frames <= 0)
        return frames == 0;

    const std::int64_t samples = std::int64_t(frames) * channels_;
    // Sample bytes 00 AA BB CC become AA BB CC; each destination lies at or before its source, so
    // the forward pass never overwrites bytes it still needs.
    if (width_ == SampleWidth::S24) {
        // Keep the top three bytes of each little-endian 32-bit sample.
        for (std::int64_t i = 0; i < samples; ++i)
            std::memmove(out + i * 3, out + i * 4 + 1, 3);
    }
    const std::int64_t frameBytes = bytesPerFrame();
    // Target 100000, frame starting at 99000 with 1152 frames: 1000 are dropped and 152 kept.
    const std::int64_t skip = std::clamp<std::int64_t>(discardBefore_ - first, 0, frames);
    nextDecodedFrame_ = first + frames;
    pending_.insert(pending_.end(), out + skip * frameBytes, out + std::int64_t(frames) * frameBytes);
    return true;
}

bool FfmpegAudioReader::decodeMore()
{
    // Once ended, nothing more is decoded until seekToFrame clears ended_.
    if (!format_ || ended_)
        return false;
    for (;;) {
        const int received = avcodec_receive_frame(codec_, frame_);
        if (received == 0) {
            const bool converted = convertFrame();
            av_frame_unref(frame_);
            if (converted)
                return true;
            continue;
        }
        // Besides the end, any error ends decoding, and so does EAGAIN after the flush packet,
        // since nothing more will be sent.
        if (received == AVERROR_EOF || (received != AVERROR(EAGAIN)) || flushing_) {
            ended_ = true;
            return false;
        }
        const int readStatus = av_read_frame(format_, packet_);
        if (readStatus < 0) {
            // A null packet drains the decoder, so its buffered frames still come out before
            // AVERROR_EOF.
            avcodec_send_packet(codec_, nullptr);
            flushing_ = true;
            continue;
        }
        if (packet_->stream_index == streamIndex_) {
            // A damaged packet is dropped; the decoder goes on with the next one.
            avcodec_send_packet(codec_, packet_);
        }
        av_packet_unref(packet_);
    }
}

std::int64_t FfmpegAudioReader::read(void* buffer, std::int64_t bytes)
{
    if (!format_ || bytes <= 0)
        return 0;
    const std::int64_t frameBytes = bytesPerFrame();
    // Whole frames only: 10 bytes at 4 bytes per frame gives 8.
    const std::int64_t wanted = bytes - bytes % frameBytes;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int64_t done = 0;
    while (done < wanted) {
        if (pendingBytes() == 0) {
            pending_.clear();
            pendingOffset_ = 0;
            // decodeMore can succeed without adding bytes, when the resampler held them back; the
            // loop then goes round again.
            if (!decodeMore() && pendingBytes() == 0)
                break;
            continue;
        }
        const std::int64_t n = std::min(wanted - done, pendingBytes());
        std::memcpy(out + done, pending_.data() + pendingOffset_, std::size_t(n));
        pendingOffset_ += n;
        done += n;
    }
    // position_ counts frames from wherever the last seek set it.
    position_ += done / frameBytes;
    return done;
}

bool FfmpegAudioReader::rewindToStart()
{
    const AVStream* stream = format_->streams[streamIndex_];
    const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return av_seek_frame(format_, streamIndex_, start, AVSEEK_FLAG_BACKWARD) >= 0;
}

bool FfmpegAudioReader::seekToFrame(std::int64_t frame)
{
    if (!format_)
        return false;
    frame = std::max<std::int64_t>(frame, 0);
    const AVStream* stream = format_->streams[streamIndex_];
    // 0.5 s at 44100 Hz is 22050 frames, so target 100000 seeks the container to 77950.
    const std::int64_t preroll = std::int64_t(SeekPrerollSeconds * sampleRate_);
    const std::int64_t from = frame - preroll;

    // The target becomes both the position and the discard point, so every decoded frame before it
    // is dropped.
    auto restart = [&](bool byTimestamps) {
        avcodec_flush_buffers(codec_);
        pending_.clear();
        pendingOffset_ = 0;
        nextDecodedFrame_ = 0;
        landedAt_ = frame;
        discardBefore_ = frame;
        timestampsNeeded_ = byTimestamps;
        flushing_ = false;
        ended_ = false;
        position_ = frame;
    };

    if (from > 0) {
        const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        // The target is taken relative to the first frame's timestamp and the stream start, so it
        // agrees with counting from the start.
        const std::int64_t ts = start + av_rescale_q(from + originFrame_, AVRational{1, sampleRate_}, stream->time_base);
        if (av_seek_frame(format_, streamIndex_, ts, AVSEEK_FLAG_BACKWARD) >= 0) {
            restart(true);
            // The container landed after the target when the first frame decoded starts
            // beyond it; decoding from the start is then the only exact way.
            decodeMore();
            if (landedAt_ <= frame || ended_)
                return true;
        }
    }
    // Decoding from the start is exact but decodes every frame before the target; restart(false)
    // makes convertFrame count frames from 0 instead of reading timestamps.
    if (!rewindToStart())
        return false;
    restart(false);
    return true;
}

} // namespace aurivo
