/*
 * Opens sound files through libsndfile, or VOC files through an FFmpeg reader, and hands out
 * 16-bit PCM with the file's own channel count. It counts frames itself to report position,
 * duration and end. The extension picks the path: "voc" goes to FFmpeg, "vox" gets a raw VOX ADPCM
 * description for sf_open, and every other file lets libsndfile read its header. openInfo_ and
 * path_ are kept so that, when libsndfile cannot seek, the file can be opened again the same way
 * and read forward to the wanted frame. Bitrate reports the native byte rate worked out at open.
 */
#include "aurivo/decoders/dec_snd.h"

#include "aurivo/decoders/frame_time.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <limits>
#include <vector>

namespace aurivo {

namespace {

// Bits per sample of a libsndfile subformat as stored in the file.
int nativeBits(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 8;
    case SF_FORMAT_PCM_16:
        return 16;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 32;
    case SF_FORMAT_DOUBLE:
        return 64;
    // Every subformat not listed above counts as 4 bits, not only ADPCM.
    default:  // the ADPCM family
        return 4;
    }
}

} // namespace

DecSND::~DecSND()
{
    CloseSource();
}

QStringList DecSND::Extensions() const
{
    return {QStringLiteral("au"),  QStringLiteral("snd"), QStringLiteral("aiff"), QStringLiteral("aifc"),
            QStringLiteral("aif"), QStringLiteral("voc"), QStringLiteral("vox"),  QStringLiteral("flac")};
}

bool DecSND::EndOfStream() const
{
    // With nothing open the stream counts as ended.
    return !isOpen() || currentFrame_ >= totalFrames_;
}

std::int32_t DecSND::position() const
{
    return isOpen() ? framesToMilliseconds(currentFrame_, format_.samplesPerSec) : 0;
}

std::int32_t DecSND::Duration() const
{
    return isOpen() ? framesToMilliseconds(totalFrames_, format_.samplesPerSec) : 0;
}

std::int32_t DecSND::openVoc(const QString& source)
{
    // The reader is closed on failure so isOpen stays false; a negative length means the reader
    // could not tell the length.
    if (voc_.open(source, "voc") != FfmpegAudioReader::OpenResult::Ok || voc_.sampleRate() <= 0
        || voc_.channels() <= 0 || voc_.totalFrames() < 0) {
        voc_.close();
        return CannotOpen;
    }
    path_ = source;
    setPcmFormat(std::uint32_t(voc_.sampleRate()), std::uint16_t(voc_.channels()), 16);
    totalFrames_ = voc_.totalFrames();
    currentFrame_ = 0;
    // A source whose width the reader cannot report is counted as 8 bits.
    const int bits = voc_.sourceBitsPerSample() > 0 ? voc_.sourceBitsPerSample() : 8;
    // Example: 8-bit mono at 22050 Hz gives 22050 bytes per second; the product is worked out in
    // 64 bits and capped at INT32_MAX.
    nativeBytesPerSecond_ = std::int32_t(
        std::min<std::int64_t>(std::int64_t(bits) * voc_.channels() * voc_.sampleRate() / 8, INT32_MAX));
    return StreamOk;
}

std::int32_t DecSND::OpenSource(const QString& Source)
{
    CloseSource();
    // The suffix is compared without regard to case, so "VOC" also goes to FFmpeg.
    if (QFileInfo(Source).suffix().compare(QLatin1String("voc"), Qt::CaseInsensitive) == 0)
        return openVoc(Source);
    // VOX files have no header at all: they are Dialogic (OKI) ADPCM, 8000 Hz mono.
    openInfo_ = SF_INFO{};
    if (QFileInfo(Source).suffix().compare(QLatin1String("vox"), Qt::CaseInsensitive) == 0) {
        openInfo_.format = SF_FORMAT_RAW | SF_FORMAT_VOX_ADPCM;
        openInfo_.samplerate = 8000;
        openInfo_.channels = 1;
    }
    // sf_open fills in the struct it is given, so it gets a copy and openInfo_ stays as first
    // given for a later reopen.
    SF_INFO info = openInfo_;
    SNDFILE* file = sf_open(QFile::encodeName(Source).constData(), SFM_READ, &info);
    if (!file)
        return CannotOpen;
    // Channels must fit the 16-bit field that setPcmFormat takes.
    if (info.samplerate <= 0 || info.channels <= 0 || info.channels > std::numeric_limits<std::uint16_t>::max()
        || info.frames < 0) {
        sf_close(file);
        return CannotOpen;
    }
    path_ = Source;
    file_ = file;
    setPcmFormat(std::uint32_t(info.samplerate), std::uint16_t(info.channels), 16);
    totalFrames_ = info.frames;
    currentFrame_ = 0;
    // Example: 24-bit stereo at 44100 Hz gives 24*2*44100/8 = 264,600 bytes per second; 4-bit VOX
    // mono at 8000 Hz gives 4000.
    const std::int64_t bytesPerSecond = std::int64_t(nativeBits(info.format)) * info.channels * info.samplerate / 8;
    nativeBytesPerSecond_ = std::int32_t(std::min<std::int64_t>(bytesPerSecond, std::numeric_limits<std::int32_t>::max()));
    return StreamOk;
}

std::int32_t DecSND::CloseSource()
{
    if (file_)
        sf_close(file_);
    file_ = nullptr;
    voc_.close();
    totalFrames_ = 0;
    currentFrame_ = 0;
    return StreamOk;
}

std::int32_t DecSND::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    cBytesRead = 0;
    if (!isOpen())
        return CannotOpen;
    // Both readers give whole frames only.
    const sf_count_t frameBytes = sf_count_t(format_.channels) * 2;
    // Rounded down to whole frames. Example: stereo frames are 4 bytes, so 10 bytes asked becomes
    // 8. A request smaller than one frame reads nothing and still returns StreamOk.
    const sf_count_t wanted = cBytes > 0 ? cBytes / frameBytes * frameBytes : 0;
    sf_count_t got = 0;
    if (file_) {
        // sf_read_short counts 16-bit items, not bytes, hence the division and multiplication by
        // 2.
        const sf_count_t items = sf_read_short(file_, static_cast<short*>(pBuffer), wanted / 2);
        got = items > 0 ? items * 2 : 0;
    } else {
        // A negative result from the reader counts as nothing read.
        got = std::max<std::int64_t>(0, voc_.read(pBuffer, wanted));
    }
    currentFrame_ += got / frameBytes;
    cBytesRead = std::int32_t(got);
    // Any read shorter than asked is taken as the end of the data.
    return got < wanted ? StreamEndOfData : StreamOk;
}

bool DecSND::openFile()
{
    // The VOX description from OpenSource is given again, since a headerless file cannot describe
    // itself.
    SF_INFO info = openInfo_;
    file_ = sf_open(QFile::encodeName(path_).constData(), SFM_READ, &info);
    // A reopened file starts at its first frame.
    currentFrame_ = 0;
    return file_ != nullptr;
}

bool DecSND::seekFrame(std::int64_t frame)
{
    if (voc_.isOpen()) {
        if (!voc_.seekToFrame(frame))
            return false;
        currentFrame_ = frame;
        return true;
    }
    // sf_seek returns the new frame offset on success, so anything else means it did not move.
    if (sf_seek(file_, frame, SEEK_SET) == frame) {
        currentFrame_ = frame;
        return true;
    }
    // Some encodings (VOX ADPCM among them) cannot seek at all: open the file again and
    // read up to the frame.
    sf_close(file_);
    if (!openFile())
        return false;
    // Holds 4096 frames, which bounds each read in the loop below.
    std::vector<short> scratch(std::size_t(4096) * format_.channels);
    while (currentFrame_ < frame) {
        const sf_count_t got = sf_readf_short(file_, scratch.data(), std::min<sf_count_t>(4096, frame - currentFrame_));
        // The loop stops at the end or on an error, and the result is false if the wanted frame
        // was not reached.
        if (got <= 0)
            break;
        currentFrame_ += got;
    }
    return currentFrame_ == frame;
}

std::int32_t DecSND::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    if (!isOpen())
        return CannotOpen;
    if (Value < 0)
        return OutOfRange;
    std::int64_t frame = 0;
    if (Mode == SeekPercent) {
        // Percent is limited to 0..99. Example: 1000 frames at 50 percent is frame 500.
        if (Value > 99)
            return OutOfRange;
        frame = totalFrames_ * Value / 100;
    } else if (Mode == SeekSeconds) {
        if (double(Value) > double(Duration()) / 1000.0)
            return OutOfRange;
        // Example: 3 seconds at 44100 Hz is frame 132,300; the next line caps it at totalFrames_.
        // Any other Mode leaves frame at 0, the start.
        frame = std::int64_t(format_.samplesPerSec) * Value;
    }
    if (!seekFrame(std::min(frame, totalFrames_)) && !isOpen())
        CloseSource();  // the file went away while reopening it: nothing is open now
    return StreamOk;
}

} // namespace aurivo
