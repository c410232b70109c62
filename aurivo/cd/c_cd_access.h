#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_toc.h"

#include <QString>

#include <cstdint>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// Status codes of the drive-access operations.
enum CdAccessStatus : std::int32_t {
    CdOk = 0,
    CdBadIndex = 3,     // SelectDevice: no drive with that index
    CdNoDrive = 4,      // InitMe: nothing usable; GetTOC: the drive gave no table
    CdReadFailed = 5,   // ReadSectorsRAW
};

// One way of reaching CD drives. Each keeps a record per drive it found (device
// path, vendor, product, revision) and works on the selected one.
class cCDAccess
{
public:
    virtual ~cCDAccess() = default;

    // 0 when at least one drive is usable.
    virtual std::int32_t InitMe() = 0;
    // Closes every drive.
    virtual void DeInitMe() = 0;
    std::int32_t SelectDevice(int index);
    // The drive's device path (where Windows names a drive letter).
    QString DeviceChar(int index) const;
    // Vendor, product and revision, separated by single spaces.
    QString DeviceName(int index) const;
    int DeviceCount() const { return int(devices_.size()); }
    int selectedDevice() const { return selected_; }

    virtual std::int32_t GetTOC(cTOC& clsTOC) = 0;
    // Reads `sectors` raw 2352-byte sectors from block `LBA` into `ptr`.
    virtual std::int32_t ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr) = 0;
    virtual void OpenCD() = 0;
    virtual void CloseCD() = 0;
    virtual bool IsDiscPresent() = 0;

protected:
    struct DeviceRecord
    {
        QString path;
        QString vendor;
        QString product;
        QString revision;
    };

    std::vector<DeviceRecord> devices_;
    int selected_ = 0;
};

} // namespace aurivo
AURIVO_PUBLIC_END
