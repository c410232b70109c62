#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/decoders/wave_format.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// One way of turning a stream's bytes into plain PCM of the output width.
class SampleConversion
{
public:
    virtual ~SampleConversion() = default;

    // Bytes of source that make about `outputBytes` of output, whole blocks only.
    virtual int sourceBytesFor(int outputBytes) const = 0;
    // Converts the whole blocks at the start of `source`; appends the PCM to `output`
    // and returns the source bytes used (the rest waits for more bytes). With `last`
    // every byte is used and whatever the conversion still holds comes out.
    virtual int convert(const std::uint8_t* source, int bytes, bool last, std::vector<std::uint8_t>& output) = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
