#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/strm_tags.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The information side of a decoder: format figures, length, position and tags of
// the open file. Times are milliseconds.
class cSoundInf
{
public:
    virtual ~cSoundInf() = default;

    virtual const StrmTags& Tags() const = 0;
    // True when the converter must produce 16-bit output whatever the source width.
    virtual bool Force16Bit() const = 0;
    virtual std::int32_t SampleRate() const = 0;
    virtual std::int16_t channels() const = 0;
    virtual std::int16_t bitspersample() const = 0;
    virtual std::int32_t Bitrate() const = 0;
    virtual std::int32_t position() const = 0;
    virtual std::int32_t Duration() const = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
