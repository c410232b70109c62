#include "aurivo/decoders/dec_wav.h"

#include "aurivo/decoders/find_wave_chunk.h"
#include "aurivo/decoders/frame_time.h"

#include <cmath>

namespace aurivo {

namespace {

// The largest "fmt " chunk taken: real ones are a few dozen bytes, and a damaged size
// field must not make the decoder allocate gigabytes.
constexpr std::int64_t MaxFormatChunk = 64 * 1024;

std::int32_t roundedMilliseconds(std::int64_t bytes, std::uint32_t bytesPerSecond)
{
    if (bytesPerSecond == 0)
        return 0;
    return saturatedMilliseconds(double(bytes) / double(bytesPerSecond) * 1000.0);
}

} // namespace

DecWAV::~DecWAV()
{
    CloseSource();
}

QStringList DecWAV::Extensions() const
{
    return {QStringLiteral("wav")};
}

bool DecWAV::EndOfStream() const
{
    if (file_.hFile < 0)
        return true;
    return FilePosition(file_) >= dataEnd();
}

const std::uint8_t* DecWAV::WFXPointer() const
{
    return reinterpret_cast<const std::uint8_t*>(formatBytes_.constData());
}

std::int16_t DecWAV::bitspersample() const
{
    return format_.bitsPerSample == 0 ? 16 : std::int16_t(format_.bitsPerSample);
}

std::int32_t DecWAV::position() const
{
    if (file_.hFile < 0)
        return 0;
    return roundedMilliseconds(FilePosition(file_) - dataStart_, format_.avgBytesPerSec);
}

std::int32_t DecWAV::Duration() const
{
    return roundedMilliseconds(dataSize_, format_.avgBytesPerSec);
}

std::int32_t DecWAV::OpenSource(const QString& Source)
{
    CloseSource();
    if (!FileExists(Source))
        return StreamNotOpen;
    const ChunkLocation data = FindWaveChunk(Source, "data");
    const ChunkLocation fmt = FindWaveChunk(Source, "fmt ");
    if (data.offset == 0 || fmt.offset == 0 || fmt.size < 16 || fmt.size > MaxFormatChunk)
        return StreamNotOpen;
    FileHandle h = OpenFileHandle(Source, FileAccessRead, FileShareRead, FileOpenExisting);
    if (h.hFile < 0)
        return StreamNotOpen;

    QByteArray bytes(int(fmt.size), '\0');
    if (SeekFileHandle(h, fmt.offset, FileFromStart) != fmt.offset
        || ReadFileHandle(h, bytes.data(), fmt.size) != fmt.size
        || SeekFileHandle(h, data.offset, FileFromStart) != data.offset) {
        CloseFileHandle(h);
        return StreamNotOpen;
    }
    // A 16-byte chunk has no extra-size field: it reads as 0, and the pointer handed
    // out always covers the full fixed part.
    if (bytes.size() < WaveFormat::FixedSize)
        bytes.resize(WaveFormat::FixedSize, '\0');

    file_ = h;
    formatBytes_ = bytes;
    format_ = WaveFormat::fromBytes(WFXPointer(), WFXSize());
    formatStart_ = fmt.offset;
    formatSize_ = fmt.size;
    dataStart_ = data.offset;
    dataSize_ = data.size;
    return StreamOk;
}

std::int32_t DecWAV::CloseSource()
{
    CloseFileHandle(file_);
    return StreamOk;
}

std::int32_t DecWAV::Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead)
{
    if (file_.hFile < 0)
        return StreamNotOpen;
    cBytesRead = 0;
    const std::int64_t pos = FilePosition(file_);
    if (pos < 0 || pos >= dataEnd())
        return StreamEndOfData;
    std::int64_t count = cBytes < 0 ? 0 : cBytes;
    std::int32_t status = StreamOk;
    if (pos + count > dataEnd()) {
        count = dataEnd() - pos;
        status = StreamEndOfData;
    }
    const std::int64_t got = ReadFileHandle(file_, pBuffer, count);
    cBytesRead = std::int32_t(got);
    // A failed or short system read cannot be continued: the stream ends here rather
    // than asking for the same bytes for ever.
    if (got < count)
        status = StreamEndOfData;
    return status;
}

std::int32_t DecWAV::SeekTo(std::int32_t Value, std::int32_t& Mode)
{
    if (file_.hFile < 0)
        return StreamOk;
    std::int64_t target = 0;
    if (Mode == SeekPercent) {
        if (Value < 0 || Value > 100)
            return StreamOutOfRange;
        target = std::int64_t(std::nearbyint(double(Value) / 100.0 * double(dataSize_)));
    } else if (Mode == SeekSeconds) {
        if (Value < 0 || double(Value) > double(Duration()) / 1000.0)
            return StreamOutOfRange;
        target = std::int64_t(format_.avgBytesPerSec) * Value;
    }
    if (Value == 0) {
        SeekFileHandle(file_, dataStart_, FileFromStart);
        return StreamOk;
    }
    if (format_.blockAlign > 0)
        target -= target % format_.blockAlign;
    SeekFileHandle(file_, dataStart_ + target, FileFromStart);
    return StreamOk;
}

} // namespace aurivo
