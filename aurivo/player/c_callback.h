#pragma once

#include "aurivo/aurivo_export.h"

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Receives every block of 16-bit samples the converter produces, as it is produced.
class cCallback
{
public:
    virtual ~cCallback() = default;
    // `datalength` is the number of valid bytes in `intSamples`.
    virtual void Samples(const std::int16_t* intSamples, std::int32_t datalength, std::int16_t channels) = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
