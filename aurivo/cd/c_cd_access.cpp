/*
 * Selection and lookup over the drive records a subclass fills in; every index is checked against
 * DeviceCount, and a bad one leaves selected_ unchanged and yields CdBadIndex or an empty string.
 */
#include "aurivo/cd/c_cd_access.h"

namespace aurivo {

std::int32_t cCDAccess::SelectDevice(int index)
{
    if (index < 0 || index >= DeviceCount())
        return CdBadIndex;
    selected_ = index;
    return CdOk;
}

QString cCDAccess::DeviceChar(int index) const
{
    return index >= 0 && index < DeviceCount() ? devices_[std::size_t(index)].path : QString();
}

QString cCDAccess::DeviceName(int index) const
{
    if (index < 0 || index >= DeviceCount())
        return {};
    const DeviceRecord& d = devices_[std::size_t(index)];
    return d.vendor + QLatin1Char(' ') + d.product + QLatin1Char(' ') + d.revision;
}

} // namespace aurivo
