#include "aurivo/decoders/dec_wav.h"

#include "aurivo/decoders/find_wave_chunk.h"
#include "aurivo/decoders/frame_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aurivo {

namespace {

// The largest "fmt " chunk taken: real ones are a few dozen bytes, and a damaged size
// field must not make the decoder allocate gigabytes.
constexpr std::int64_t MaxFormatChunk = 64 * 1024;

constexpr std::uint16_t MsAdpcmTag = 0x0002;
constexpr std::uint16_t ImaAdpcmTag = 0x0011;

std::int32_t roundedMilliseconds(std::int64_t bytes, std::uint32_t bytesPerSecond)
{
    if (bytesPerSecond == 0)
        return 0;
    return saturatedMilliseconds(double(bytes) / double(bytesPerSecond) * 1000.0);
}

// A byte rate as the format's 32-bit field holds it: a damaged header can ask for more,
// which is held at the largest figure rather than wrapped.
std::uint32_t byteRateField(double bytesPerSecond)
{
    constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
    return bytesPerSecond >= double(largest) ? largest : std::uint32_t(std::max(bytesPerSecond, 0.0));
}

void putLittle16(QByteArray& bytes, int at, std::uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void putLittle32(QByteArray& bytes, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The 32-bit sample count a "fact" chunk holds; 0 when there is none.
std::uint32_t factFrames(const FileHandle& h)
{
    const ChunkLocation fact = FindWaveChunk(h, "fact");
    std::uint8_t count[4] = {};
    if (fact.offset == 0 || fact.size < 4 || SeekFileHandle(h, fact.offset, FileFromStart) != fact.offset
        || ReadFileHandle(h, count, 4) != 4)
        return 0;
    return std::uint32_t(count[0]) | std::uint32_t(count[1]) << 8 | std::uint32_t(count[2]) << 16
           | std::uint32_t(count[3]) << 24;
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

std::int16_t DecWAV::bitspersample() const
{
    return format_.bitsPerSample == 0 ? 16 : std::int16_t(format_.bitsPerSample);
}

std::int32_t DecWAV::position() const
{
    if (file_.hFile < 0)
        return 0;
    const std::int64_t bytes = FilePosition(file_) - dataStart_;
    if (totalFrames_ > 0 && dataSize_ > 0 && format_.samplesPerSec > 0)
        return saturatedMilliseconds(double(bytes) / double(dataSize_) * double(totalFrames_) * 1000.0
                                     / double(format_.samplesPerSec));
    return roundedMilliseconds(bytes, format_.avgBytesPerSec);
}

std::int32_t DecWAV::Duration() const
{
    if (totalFrames_ > 0)
        return framesToMilliseconds(totalFrames_, format_.samplesPerSec);
    return roundedMilliseconds(dataSize_, format_.avgBytesPerSec);
}

void DecWAV::deriveTiming(const FileHandle& h)
{
    totalFrames_ = 0;
    samplesPerBlock_ = 0;
    if (format_.channels == 0 || format_.samplesPerSec == 0)
        return;
    if (format_.formatTag == WaveFormat::PcmTag) {
        // Headers with zero rate or alignment fields: both follow from the rest.
        if (format_.blockAlign == 0 && format_.bitsPerSample > 0)
            format_.blockAlign = std::uint16_t(format_.channels * ((format_.bitsPerSample + 7) / 8));
        if (format_.avgBytesPerSec == 0)
            format_.avgBytesPerSec = byteRateField(double(format_.blockAlign) * double(format_.samplesPerSec));
        putLittle32(formatBytes_, 8, format_.avgBytesPerSec);
        putLittle16(formatBytes_, 12, format_.blockAlign);
        return;
    }
    // A compressed file's byte rate is often a nominal figure far from the real one:
    // the length comes from the sample count of the "fact" chunk, or else from the
    // blocks and the samples each holds.
    if ((format_.formatTag == ImaAdpcmTag || format_.formatTag == MsAdpcmTag) && format_.extraSize >= 2
        && formatBytes_.size() >= WaveFormat::FixedSize + 2)
        samplesPerBlock_ = std::uint8_t(formatBytes_[18]) | std::uint8_t(formatBytes_[19]) << 8;
    const std::uint32_t fact = factFrames(h);
    if (fact > 0)
        totalFrames_ = fact;
    else if (samplesPerBlock_ > 0 && format_.blockAlign > 0)
        totalFrames_ = dataSize_ / format_.blockAlign * samplesPerBlock_;
    if (format_.avgBytesPerSec == 0 && totalFrames_ > 0) {
        // A few samples said to fill a large data chunk at a high rate would give a
        // byte rate past 32 bits: it is held at the largest the field can say.
        format_.avgBytesPerSec =
            byteRateField(double(dataSize_) * format_.samplesPerSec / double(totalFrames_));
        putLittle32(formatBytes_, 8, format_.avgBytesPerSec);
    }
}

std::int32_t DecWAV::OpenSource(const QString& Source)
{
    CloseSource();
    if (!FileExists(Source))
        return StreamNotOpen;
    FileHandle h = OpenFileHandle(Source, FileAccessRead, FileShareRead, FileOpenExisting);
    if (h.hFile < 0)
        return StreamNotOpen;
    const ChunkLocation data = FindWaveChunk(h, "data");
    const ChunkLocation fmt = FindWaveChunk(h, "fmt ");
    if (data.offset == 0 || fmt.offset == 0 || fmt.size < 16 || fmt.size > MaxFormatChunk) {
        CloseFileHandle(h);
        return StreamNotOpen;
    }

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
    deriveTiming(h);
    if (SeekFileHandle(h, data.offset, FileFromStart) != data.offset) {
        CloseSource();
        return StreamNotOpen;
    }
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
        const std::int64_t frame = std::int64_t(format_.samplesPerSec) * Value;
        if (samplesPerBlock_ > 0)
            target = frame / samplesPerBlock_ * format_.blockAlign;
        else if (totalFrames_ > 0)
            target = std::int64_t(double(frame) / double(totalFrames_) * double(dataSize_));
        else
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
