/*
 * Adapts FfmpegAudioReader to the SoundDecoder interface for MP3, WMA and WMV. OpenSource opens
 * the reader with the chosen length rule, then publishes a 16-bit PCM format, the duration, the
 * bit rate and tags mapped from the container's metadata. Read passes bytes straight through and
 * reports the end once the reader is at its end. SeekTo turns a percent or a number of seconds
 * into a frame for the reader. open_ gates Read, SeekTo, position and CloseSource.
 */
#include "aurivo/decoders/dec_wma_mp3.h"

#include "aurivo/decoders/frame_time.h"


namespace aurivo {

namespace {

// FFmpeg's metadata keys (and the raw Windows Media attribute names it leaves as they
// are) against the tag names a Windows Media reader gives. Author and album artist
// both become "artist", in file order, so the later one wins in the player.
QString windowsTagName(const QString& key)
{
    static const struct {
        const char* key;
        const char* tag;
    } names[] = {
        {"artist", "artist"},      {"author", "artist"},     {"album_artist", "artist"},
        {"wm/albumartist", "artist"}, {"album", "album"},    {"wm/albumtitle", "album"},
        {"genre", "genre"},        {"wm/genre", "genre"},    {"title", "title"},
        {"track", "tracknumber"},  {"wm/tracknumber", "tracknumber"},
        {"comment", "comment"},    {"description", "comment"},
        {"date", "year"},          {"year", "year"},         {"wm/year", "year"},
    };
    // Keys are lowered first, so "WM/AlbumTitle" matches "wm/albumtitle" and gives "album"; a key
    // not in the table gives an empty name, which readTags drops.
    const QString lower = key.toLower();
    for (const auto& n : names) {
        if (lower == QLatin1String(n.key))
            return QString::fromLatin1(n.tag);
    }
    return {};
}

} // namespace

DecWMAMP3::~DecWMAMP3()
{
    CloseSource();
}

QStringList DecWMAMP3::Extensions() const
{
    return QStringLiteral("wma;mp3;wmv").split(QLatin1Char(';'));
}

std::int32_t DecWMAMP3::position() const
{
    return open_ ? framesToMilliseconds(reader_.positionFrames(), reader_.sampleRate()) : 0;
}

std::int32_t DecWMAMP3::OpenSource(const QString& Source)
{
    CloseSource();
    // The reader closes itself before opening, which also resets its sample width to 16 bits,
    // matching the format published below.
    switch (reader_.open(Source, nullptr, lengthRule_)) {
    case FfmpegAudioReader::OpenResult::CannotOpen:
        return CannotOpen;
    case FfmpegAudioReader::OpenResult::NoAudio:
        return NoAudioOutput;
    case FfmpegAudioReader::OpenResult::Ok:
        break;
    }
    setPcmFormat(std::uint32_t(reader_.sampleRate()), std::uint16_t(reader_.channels()), 16);
    // Computed once at open; seeks are checked against this figure.
    duration_ = framesToMilliseconds(reader_.totalFrames(), reader_.sampleRate());
    setBitRate(reader_.bitRate());
    readTags();
    // Set only after every step succeeded, so the early returns above leave the decoder closed.
    open_ = true;
    ended_ = false;
    return StreamOk;
}

void DecWMAMP3::readTags()
{
    tags_.ClearTags();
    for (const auto& [key, value] : reader_.metadata()) {
        const QString name = windowsTagName(key);
        if (!name.isEmpty())
            tags_.AddTag(name, value);
    }
}

std::int32_t DecWMAMP3::CloseSource()
{
    // OpenSource calls this first and ignores this CannotOpen result.
    if (!open_)
        return CannotOpen;
    reader_.close();
    open_ = false;
    clearInformation();
    tags_.ClearTags();
    return StreamOk;
}

std::int32_t DecWMAMP3::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    // Zeroed first so that every return reports a byte count.
    cBytesRead = 0;
    if (!open_)
        return StreamNotOpen;
    if (cBytes <= 0)
        return StreamOk;
    // The reader keeps whole frames only, so fewer than cBytes can come back before the end; bytes
    // returned together with the end are still counted.
    cBytesRead = std::int32_t(reader_.read(pBuffer, cBytes));
    if (reader_.atEnd()) {
        ended_ = true;
        return StreamEndOfData;
    }
    return StreamOk;
}

std::int32_t DecWMAMP3::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    if (!open_)
        return SeekRefused;
    // A Mode that is neither percent nor seconds leaves 0 and seeks to the start.
    double milliseconds = 0;
    if (Mode == SeekPercent) {
        if (Value < 0 || Value > 99)
            return SeekRefused;
        // 50 percent of a 180000 ms file gives 90000 ms.
        milliseconds = double(duration_) / 100.0 * Value;
    } else if (Mode == SeekSeconds) {
        if (Value < 0 || double(Value) > double(duration_) / 1000.0)
            return SeekRefused;
        milliseconds = double(Value) * 1000.0;
    }
    if (!reader_.seekToFrame(millisecondsToFrames(milliseconds, reader_.sampleRate())))
        return SeekRefused;
    // A refused seek leaves ended_ as it was; a successful one allows reading again.
    ended_ = false;
    return StreamOk;
}

} // namespace aurivo
