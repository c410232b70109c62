#include "aurivo/decoders/dec_ogg.h"

#include "aurivo/decoders/file_handle.h"
#include "aurivo/decoders/frame_time.h"
#include "aurivo/decoders/tag_text.h"

#include <QFile>

#include <vorbis/vorbisfile.h>


namespace aurivo {

struct DecOGG::VorbisFile
{
    OggVorbis_File vf{};
    bool open = false;
    ~VorbisFile()
    {
        if (open)
            ov_clear(&vf);
    }
};

DecOGG::DecOGG() : SoundDecoder(true) {}

DecOGG::~DecOGG()
{
    CloseSource();
}

QStringList DecOGG::Extensions() const
{
    return {QStringLiteral("ogg")};
}

std::int32_t DecOGG::position() const
{
    if (!file_)
        return 0;
    return framesToMilliseconds(ov_pcm_tell(&file_->vf), format_.samplesPerSec);
}

std::int32_t DecOGG::OpenSource(const QString& Source)
{
    CloseSource();
    if (!FileExists(Source))
        return CannotOpen;
    auto file = std::make_unique<VorbisFile>();
    if (ov_fopen(QFile::encodeName(Source).constData(), &file->vf) < 0)
        return CannotOpen;
    file->open = true;
    const vorbis_info* info = ov_info(&file->vf, -1);
    if (!info || info->rate < 1 || info->channels < 1 || info->channels > 2)
        return CannotOpen;

    const ogg_int64_t total = ov_pcm_total(&file->vf, -1);
    duration_ = framesToMilliseconds(total < 0 ? 0 : total, info->rate);
    // Files written without a nominal rate still say what they average.
    long bitRate = info->bitrate_nominal > 0 ? info->bitrate_nominal : ov_bitrate(&file->vf, -1);
    setBitRate(bitRate);

    tags_.ClearTags();
    if (vorbis_comment* comment = ov_comment(&file->vf, -1)) {
        for (const char* name : {"artist", "album", "title", "genre", "tracknumber", "description"}) {
            const char* value = vorbis_comment_query(comment, name, 0);
            if (value && *value)
                tags_.AddTag(QString::fromLatin1(name), decodeTagText(QByteArrayView(value)));
        }
    }

    setPcmFormat(std::uint32_t(info->rate), std::uint16_t(info->channels), 16);
    file_ = std::move(file);
    ended_ = false;
    return StreamOk;
}

std::int32_t DecOGG::CloseSource()
{
    file_.reset();
    ended_ = false;
    return StreamOk;
}

std::int32_t DecOGG::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    cBytesRead = 0;
    if (!file_)
        return StreamNotOpen;
    if (cBytes <= 0)
        return StreamOk;
    int section = 0;
    const long got = ov_read(&file_->vf, static_cast<char*>(pBuffer), cBytes, 0, 2, 1, &section);
    if (got == 0) {
        ended_ = true;
        return StreamEndOfData;
    }
    if (got < 0)  // a hole in the data: nothing this time, the next read goes on after it
        return StreamOk;
    // A chained file whose next part has another layout cannot go on in this format.
    const vorbis_info* info = ov_info(&file_->vf, section);
    if (!info || info->channels != format_.channels || info->rate != long(format_.samplesPerSec)) {
        ended_ = true;
        return StreamEndOfData;
    }
    cBytesRead = std::int32_t(got);
    return StreamOk;
}

std::int32_t DecOGG::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    if (!file_)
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
    ov_pcm_seek(&file_->vf, millisecondsToFrames(seconds * 1000.0, format_.samplesPerSec));
    ended_ = false;
    return StreamOk;
}

} // namespace aurivo
