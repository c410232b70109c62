/*
 * Plays Monkey's Audio files through an FFmpeg reader, choosing the width of the PCM it hands out
 * from the file's own sample width, then fills the format, duration, bit rate and tags that
 * SoundDecoder reports. Read passes the reader's bytes straight on and marks the end once the
 * reader gives nothing. SeekTo turns percent or seconds into a share of the total blocks and moves
 * the reader there. A successful OpenSource closes the previous file first, and the destructor
 * closes as well.
 */
#include "aurivo/decoders/dec_ape.h"

#include "aurivo/decoders/ape_tag.h"
#include "aurivo/decoders/file_handle.h"
#include "aurivo/decoders/frame_time.h"

#include <cmath>

namespace aurivo {

DecAPE::~DecAPE()
{
    CloseSource();
}

QStringList DecAPE::Extensions() const
{
    return {QStringLiteral("ape")};
}

std::int32_t DecAPE::position() const
{
    // Milliseconds from the reader's frame position at the file's rate; 0 while nothing is open.
    return reader_.isOpen() ? framesToMilliseconds(reader_.positionFrames(), reader_.sampleRate()) : 0;
}

std::int32_t DecAPE::OpenSource(const QString& Source)
{
    // A missing file returns before CloseSource, so whatever was open stays open.
    if (!FileExists(Source))
        return StreamNotOpen;
    CloseSource();
    if (reader_.open(Source, "ape") != FfmpegAudioReader::OpenResult::Ok)
        return StreamNotOpen;
    // Monkey's Audio stores 8-bit sound unsigned like WAVE; wider sound is handed out
    // at its own width so nothing is lost before the converter.
    const int bits = reader_.sourceBitsPerSample();
    // Any width other than 8 or 24 (16, 32 and so on) is handed out as 16-bit.
    const auto width = bits == 8    ? FfmpegAudioReader::SampleWidth::U8
                       : bits == 24 ? FfmpegAudioReader::SampleWidth::S24
                                    : FfmpegAudioReader::SampleWidth::S16;
    reader_.setSampleWidth(width);
    setPcmFormat(std::uint32_t(reader_.sampleRate()), std::uint16_t(reader_.channels()), std::uint16_t(width));
    duration_ = framesToMilliseconds(reader_.totalFrames(), reader_.sampleRate());
    setBitRate(reader_.bitRate());
    readApeTag(Source, tags_);
    ended_ = false;
    return StreamOk;
}

std::int32_t DecAPE::CloseSource()
{
    reader_.close();
    clearInformation();
    return StreamOk;
}

std::int32_t DecAPE::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    cBytesRead = 0;
    if (!reader_.isOpen())
        return StreamNotOpen;
    const std::int64_t got = reader_.read(pBuffer, cBytes);
    // Both the end of the data and a failed decode give nothing here; either one ends the stream
    // with cBytesRead left at 0.
    if (got <= 0) {
        ended_ = true;
        return StreamEndOfData;
    }
    cBytesRead = std::int32_t(got);
    return StreamOk;
}

std::int32_t DecAPE::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    if (!reader_.isOpen())
        return StreamOk;
    double percentage = 0;
    if (Mode == SeekPercent) {
        if (Value < 0 || Value > 100)
            return StreamOutOfRange;
        percentage = Value;
    } else if (Mode == SeekSeconds) {
        const double seconds = double(duration_) / 1000.0;
        if (Value < 0 || double(Value) > seconds)
            return StreamOutOfRange;
        percentage = seconds > 0 ? double(Value) / seconds * 100.0 : 0;
    }
    // Example: 1,000,000 blocks and 25 percent give block 250,000; 50 seconds of a 200,000 ms file
    // is 25 percent and lands on the same block. Any other Mode leaves the percentage at 0, which
    // means the start.
    const auto block = std::int64_t(std::nearbyint(double(totalBlocks()) / 100.0 * percentage));
    reader_.seekToFrame(block);
    // Cleared so that a stream which had ended plays again from the new block.
    ended_ = false;
    return StreamOk;
}

} // namespace aurivo
