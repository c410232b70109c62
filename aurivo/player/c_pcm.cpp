#include "aurivo/player/c_pcm.h"

#include "aurivo/decoders/played_channels.h"
#include "aurivo/player/codec_conversion.h"
#include "aurivo/player/pcm_direct_conversion.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace aurivo {

namespace {

constexpr std::uint16_t ExtensibleTag = 0xFFFE;

// The largest output a decoder frame can add beyond one output block (generous: the
// buffer is sized once and conversion only grows it for freak formats).
constexpr std::size_t OutputSlack = 256 * 1024;

// A stream's header as the converter takes it.
struct HeaderFormat
{
    WaveFormat declared;
    // The declared format with an extensible format's real tag, which the first two
    // bytes of its sub-format identifier name.
    WaveFormat effective;
    const std::uint8_t* extra = nullptr;
    int extraBytes = 0;
    // The speakers an extensible format names (0 when it names none).
    std::uint64_t speakerMask = 0;
};

// Nothing when the header is too short or no device plays its format.
std::optional<HeaderFormat> readHeaderFormat(const cSoundSTRM& stream)
{
    const std::uint8_t* wfx = stream.WFXPointer();
    const int wfxSize = wfx ? stream.WFXSize() : 0;
    if (wfxSize < WaveFormat::FixedSize)
        return std::nullopt;
    HeaderFormat header;
    header.declared = WaveFormat::fromBytes(wfx, wfxSize);
    if (!isPlayableFormat(header.declared))
        return std::nullopt;
    header.extra = wfx + WaveFormat::FixedSize;
    header.extraBytes = std::min<int>(header.declared.extraSize, wfxSize - WaveFormat::FixedSize);
    header.effective = header.declared;
    if (header.effective.formatTag == ExtensibleTag && header.extraBytes >= 22) {
        header.effective.formatTag = qFromLittleEndian<std::uint16_t>(header.extra + 6);
        header.speakerMask = qFromLittleEndian<std::uint32_t>(header.extra + 2);
    }
    return header;
}

} // namespace

std::unique_ptr<SampleConversion> cPCM::openConversion(const WaveFormat& source, int outputBits) const
{
    if (source.formatTag == WaveFormat::PcmTag)
        return PcmDirectConversion::create(source, outputBits, speakerMask_);
    return CodecConversion::create(source, extra_.data(), int(extra_.size()), outputBits, speakerMask_);
}

bool cPCM::CanConvert(const cSoundSTRM& stream)
{
    const std::optional<HeaderFormat> header = readHeaderFormat(stream);
    if (!header)
        return false;
    if (header->effective.formatTag == WaveFormat::PcmTag)
        return PcmDirectConversion::create(header->effective, 16, header->speakerMask) != nullptr;
    return CodecConversion::knowsTag(header->effective.formatTag);
}

bool cPCM::InitConversion(cSoundSTRM& stream, cCallback* callback, bool Force16Bit)
{
    CloseConverter();
    // The header decides the buffer sizes below: nothing is allocated for a format no
    // device plays.
    const std::optional<HeaderFormat> header = readHeaderFormat(stream);
    if (!header)
        return false;
    sourceFormat_ = header->declared;
    extra_.assign(header->extra, header->extra + header->extraBytes);
    speakerMask_ = header->speakerMask;
    const WaveFormat& effective = header->effective;

    int bits = sourceFormat_.bitsPerSample <= 8 ? 8 : 16;
    if (Force16Bit || stream.Info().Force16Bit())
        bits = 16;
    std::unique_ptr<SampleConversion> conversion = openConversion(effective, bits);
    if (!conversion && !Force16Bit) {
        bits = bits == 16 ? 8 : 16;
        conversion = openConversion(effective, bits);
    }
    if (!conversion)
        return false;
    outputFormat_ = MakePCMFormat(sourceFormat_.samplesPerSec, std::uint16_t(playedChannels(sourceFormat_.channels)),
                                  std::uint16_t(bits));
    outputBlock_ = int(std::nearbyint(double(outputFormat_.avgBytesPerSec) * 0.5));
    sourceBlock_ = conversion->sourceBytesFor(outputBlock_);
    if (outputBlock_ <= 0 || sourceBlock_ <= 0) {
        outputFormat_ = {};
        return false;
    }
    conversion_ = std::move(conversion);
    sourceBuffer_.assign(std::size_t(sourceBlock_), 0);
    outputBuffer_.clear();
    outputBuffer_.reserve(std::size_t(outputBlock_) * 2 + OutputSlack);
    outputReadPosition_ = 0;
    stream_ = &stream;
    callback_ = callback;
    endOfStream_ = false;
    emptyReads_ = 0;
    leftover_ = 0;
    return true;
}

bool cPCM::CloseConverter()
{
    conversion_.reset();
    sourceBuffer_.clear();
    outputBuffer_.clear();
    outputReadPosition_ = 0;
    sourceFormat_ = {};
    extra_.clear();
    speakerMask_ = 0;
    leftover_ = 0;
    stream_ = nullptr;
    callback_ = nullptr;
    return true;
}

bool cPCM::FillFromStream()
{
    if (endOfStream_ || !conversion_) {
        outputReadPosition_ = 0;
        outputBuffer_.clear();
        return false;
    }
    const std::int32_t wanted = sourceBlock_ - leftover_;
    std::int32_t got = 0;
    const std::int32_t status = stream_->Read(sourceBuffer_.data() + leftover_, wanted, got);
    got = std::clamp(got, 0, wanted);
    // Only a failing status ends the stream: a Vorbis file with a gap hands out
    // nothing for a read or two and then goes on. A stream that gives nothing for ever
    // while claiming more would still stall playback, so a long run of empty reads
    // ends it too.
    emptyReads_ = (wanted > 0 && got == 0) ? emptyReads_ + 1 : 0;
    if (status != StreamOk || emptyReads_ > MaxEmptyReads)
        endOfStream_ = true;
    ConvertBlock(leftover_ + got, endOfStream_);
    outputReadPosition_ = 0;
    DeliverSamples();
    return true;
}

void cPCM::ConvertBlock(int sourceBytes, bool lastBlock)
{
    outputBuffer_.clear();
    const int used = std::clamp(conversion_->convert(sourceBuffer_.data(), sourceBytes, lastBlock, outputBuffer_), 0,
                                sourceBytes);
    leftover_ = sourceBytes - used;
    if (leftover_ > 0)
        std::memmove(sourceBuffer_.data(), sourceBuffer_.data() + used, std::size_t(leftover_));
}

void cPCM::DeliverSamples()
{
    if (!outputBuffer_.empty() && outputFormat_.bitsPerSample >= 16 && callback_)
        callback_->Samples(reinterpret_cast<const std::int16_t*>(outputBuffer_.data()),
                           std::int32_t(outputBuffer_.size()), std::int16_t(outputFormat_.channels));
}

bool cPCM::GetSamples(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesReturned)
{
    if (!stream_)
        return false;
    auto* out = static_cast<std::uint8_t*>(pBuffer);
    cBytesReturned = 0;
    while (cBytesReturned < cBytes) {
        const std::size_t waiting = outputBuffer_.size() - outputReadPosition_;
        const std::size_t rest = std::size_t(cBytes - cBytesReturned);
        if (waiting >= rest && waiting > 0) {
            std::memcpy(out + cBytesReturned, outputBuffer_.data() + outputReadPosition_, rest);
            outputReadPosition_ += rest;
            cBytesReturned = cBytes;
            break;
        }
        if (waiting > 0) {
            std::memcpy(out + cBytesReturned, outputBuffer_.data() + outputReadPosition_, waiting);
            cBytesReturned += std::int32_t(waiting);
            outputReadPosition_ += waiting;
        }
        if (!FillFromStream())
            break;
    }
    return true;
}

} // namespace aurivo
