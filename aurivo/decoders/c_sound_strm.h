#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/c_sound_inf.h"
#include "aurivo/decoders/stream_status.h"

#include <QString>
#include <QStringList>

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The stream side of a decoder: it hands out raw bytes in the format WFXPointer()
// describes (not necessarily PCM; the converter turns them into PCM).
class cSoundSTRM
{
public:
    virtual ~cSoundSTRM() = default;

    virtual cSoundInf& Info() = 0;
    // File extensions without the ".", matched by the player as a substring of the
    // list joined with ";".
    virtual QStringList Extensions() const = 0;
    virtual bool EndOfStream() const = 0;
    virtual bool Seekable() const = 0;

    // A wave format description in its little-endian file layout (format tag,
    // channels, sample rate, average bytes per second, block alignment, bits per
    // sample, extra size, extra bytes), valid while the source is open. It always
    // holds at least the 18 bytes of the fixed part; WFXSize() is the number of valid
    // bytes, so a reader never trusts the extra-size field beyond what is really there.
    virtual const std::uint8_t* WFXPointer() const = 0;
    virtual int WFXSize() const = 0;

    // 0 = open, nonzero = failure.
    virtual std::int32_t OpenSource(const QString& Source) = 0;
    virtual std::int32_t CloseSource() = 0;
    // StreamOk: the bytes were read and more follow; StreamNotOpen; StreamEndOfData:
    // the end was reached during or before this read (cBytesRead holds what was read,
    // -1 when the system read failed).
    virtual std::int32_t Read(void* pBuffer, std::int32_t cBytes, std::int32_t& cBytesRead) = 0;
    // StreamOk or StreamOutOfRange; Mode is a SeekMode.
    virtual std::int32_t SeekTo(std::int32_t Value, std::int32_t& Mode) = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
