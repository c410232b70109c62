#include "aurivo/decoders/dec_ogg.h"

#include "aurivo/decoders/ffmpeg_audio_reader.h"
#include "aurivo/decoders/file_handle.h"
#include "aurivo/decoders/frame_time.h"
#include "aurivo/decoders/ogg_content.h"
#include "aurivo/decoders/played_channels.h"
#include "aurivo/decoders/tag_text.h"
#include "aurivo/decoders/vorbis_link_conversion.h"

#include <QFile>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace aurivo {

namespace {

// The comments taken as tags, in this order, under these names.
constexpr const char* TagNames[] = {"artist", "album", "title", "genre", "tracknumber", "description"};

} // namespace

struct DecOGG::VorbisFile
{
    OggVorbis_File vf{};  // never moved: libvorbisfile keeps pointers into it
    bool open = false;
    std::unique_ptr<VorbisLinkConversion> conversion;  // made once the first part's shape is known
    std::vector<std::uint8_t> pending;  // converted bytes not yet handed out
    std::size_t pendingAt = 0;
    bool decoded = false;  // libvorbisfile has given its last sample

    ~VorbisFile()
    {
        if (open)
            ov_clear(&vf);
    }
    std::size_t pendingBytes() const { return pending.size() - pendingAt; }
    void clearPending()
    {
        pending.clear();
        pendingAt = 0;
    }
};

struct DecOGG::OtherCodec
{
    FfmpegAudioReader reader;
};

DecOGG::DecOGG() : SoundDecoder(true) {}

DecOGG::~DecOGG()
{
    CloseSource();
}

QStringList DecOGG::Extensions() const
{
    return {QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("opus"), QStringLiteral("spx")};
}

std::int32_t DecOGG::position() const
{
    return vorbis_ || other_ ? framesToMilliseconds(positionFrames_, format_.samplesPerSec) : 0;
}

std::int32_t DecOGG::OpenSource(const QString& Source)
{
    CloseSource();
    if (!FileExists(Source))
        return CannotOpen;
    tags_.ClearTags();
    const std::int32_t status =
        oggContentOf(Source) == OggContent::OtherCodec ? openOtherCodec(Source) : openVorbis(Source);
    if (status != StreamOk) {
        CloseSource();
        return status;
    }
    positionFrames_ = 0;
    ended_ = false;
    return StreamOk;
}

std::int32_t DecOGG::openVorbis(const QString& Source)
{
    auto file = std::make_unique<VorbisFile>();
    if (ov_fopen(QFile::encodeName(Source).constData(), &file->vf) < 0)
        return CannotOpen;
    file->open = true;
    OggVorbis_File* vf = &file->vf;
    const vorbis_info* info = ov_info(vf, 0);
    if (!info || info->rate < 1 || info->channels < 1 || info->channels > VorbisLinkConversion::MaxChannels)
        return CannotOpen;
    file->conversion = std::make_unique<VorbisLinkConversion>(int(info->rate), playedChannels(info->channels));

    // Each part of a chained file lasts its own samples at its own rate.
    const double seconds = ov_time_total(vf, -1);
    duration_ = saturatedMilliseconds(seconds > 0 ? seconds * 1000.0 : 0.0);
    // Files written without a nominal rate still say what they average.
    setBitRate(info->bitrate_nominal > 0 ? info->bitrate_nominal : ov_bitrate(vf, -1));

    if (vorbis_comment* comment = ov_comment(vf, -1)) {
        for (const char* name : TagNames) {
            const char* value = vorbis_comment_query(comment, name, 0);
            if (value && *value)
                tags_.AddTag(QString::fromLatin1(name), decodeTagText(QByteArrayView(value)));
        }
    }
    setPcmFormat(std::uint32_t(info->rate), std::uint16_t(playedChannels(info->channels)), 16);
    vorbis_ = std::move(file);
    return StreamOk;
}

std::int32_t DecOGG::openOtherCodec(const QString& Source)
{
    auto codec = std::make_unique<OtherCodec>();
    FfmpegAudioReader& reader = codec->reader;
    if (reader.open(Source, "ogg") != FfmpegAudioReader::OpenResult::Ok || reader.sampleRate() < 1
        || reader.channels() < 1)
        return CannotOpen;
    duration_ = framesToMilliseconds(reader.totalFrames(), reader.sampleRate());
    setBitRate(reader.bitRate());
    // Opus, FLAC and Speex in Ogg carry Vorbis comments too; the first value of a name
    // counts, whatever case the file writes it in.
    const auto metadata = reader.metadata();
    for (const char* name : TagNames) {
        const auto found = std::find_if(metadata.begin(), metadata.end(), [&](const auto& entry) {
            return entry.first.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
        if (found != metadata.end() && !found->second.isEmpty())
            tags_.AddTag(QString::fromLatin1(name), found->second);
    }
    setPcmFormat(std::uint32_t(reader.sampleRate()), std::uint16_t(reader.channels()), 16);
    other_ = std::move(codec);
    return StreamOk;
}

std::int32_t DecOGG::CloseSource()
{
    vorbis_.reset();
    other_.reset();
    positionFrames_ = 0;
    ended_ = false;
    return StreamOk;
}

std::int32_t DecOGG::readVorbis(char* out, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    VorbisFile& file = *vorbis_;
    for (;;) {
        if (file.pendingBytes() > 0) {
            const std::size_t n = std::min<std::size_t>(file.pendingBytes(), std::size_t(cBytes));
            std::memcpy(out, file.pending.data() + file.pendingAt, n);
            file.pendingAt += n;
            if (file.pendingBytes() == 0)
                file.clearPending();
            cBytesRead = std::int32_t(n);
            return StreamOk;
        }
        if (file.decoded)
            return StreamEndOfData;
        int link = 0;
        const long got = ov_read(&file.vf, out, cBytes, 0, 2, 1, &link);
        if (got == 0) {
            file.conversion->drain(file.pending);
            file.decoded = true;
            continue;
        }
        if (got < 0)  // a hole in the data: nothing this time, the next read goes on after it
            return StreamOk;
        const vorbis_info* info = ov_info(&file.vf, link);
        if (!info) {
            file.decoded = true;
            continue;
        }
        if (file.conversion->passesThrough(int(info->rate), info->channels)) {
            if (!file.conversion->holdsSamples()) {
                cBytesRead = std::int32_t(got);
                return StreamOk;
            }
            // Back to the first part's shape: what the resampler holds comes first.
            file.conversion->drain(file.pending);
            file.pending.insert(file.pending.end(), out, out + got);
            continue;
        }
        const int frames = int(got / (2 * info->channels));
        if (!file.conversion->convert(reinterpret_cast<const std::uint8_t*>(out), frames, int(info->rate),
                                     info->channels, file.pending))
            file.decoded = true;  // a part in a layout no speaker order is known for ends the sound
    }
}

std::int32_t DecOGG::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    cBytesRead = 0;
    if (!vorbis_ && !other_)
        return StreamNotOpen;
    if (cBytes <= 0)
        return StreamOk;
    std::int32_t status = StreamOk;
    if (vorbis_) {
        status = readVorbis(static_cast<char*>(pBuffer), cBytes, cBytesRead);
    } else {
        cBytesRead = std::int32_t(other_->reader.read(pBuffer, cBytes));
        if (other_->reader.atEnd())
            status = StreamEndOfData;
    }
    positionFrames_ += cBytesRead / format_.blockAlign;
    if (status == StreamEndOfData)
        ended_ = true;
    return status;
}

std::int32_t DecOGG::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    if (!vorbis_ && !other_)
        return StreamOk;
    double seconds = 0;
    if (Mode == SeekPercent) {
        if (Value < 0 || Value > 100)
            return StreamOutOfRange;
        seconds = double(duration_) / 1000.0 / 100.0 * Value;
    } else if (Mode == SeekSeconds) {
        if (Value < 0 || double(Value) > double(duration_) / 1000.0)
            return StreamOutOfRange;
        seconds = Value;
    }
    // Whole frames from the start, so a seek lands where the same time would be reached
    // by reading.
    const std::int64_t frame = millisecondsToFrames(seconds * 1000.0, format_.samplesPerSec);
    if (vorbis_) {
        VorbisFile& file = *vorbis_;
        // A chained file's parts count their samples at their own rates: only time
        // says where a part starts.
        if (ov_streams(&file.vf) > 1)
            ov_time_seek(&file.vf, seconds);
        else
            ov_pcm_seek(&file.vf, frame);
        file.conversion->reset();
        file.clearPending();
        file.decoded = false;
    } else {
        other_->reader.seekToFrame(frame);
    }
    positionFrames_ = frame;
    ended_ = false;
    return StreamOk;
}

} // namespace aurivo
