#pragma once

#include "aurivo/aurivo_export.h"

#include <QString>

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Which side of the sound card a device query means.
enum InOut : std::int32_t {
    AUDIOIN = 1,
    AUDIOOUT = 2,
};

// The capabilities of one audio device as GetDetailsDevice reports them.
struct AudioDeviceDetails
{
    QString DeviceName;
    QString DeviceDriver;            // the driver version as a decimal integer
    std::int16_t DeviceChannels = 0;
    std::int32_t DeviceFormat = 0;   // bit mask of the standard formats supported
};

} // namespace aurivo
AURIVO_PUBLIC_END
