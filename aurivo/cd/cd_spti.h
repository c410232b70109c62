#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_cd_access.h"
#include "aurivo/cd/scsi_commands.h"

#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// CD drives reached with SCSI commands through the kernel's pass-through (SG_IO on
// the /dev/sr* nodes).
class cdSPTI final : public cCDAccess
{
public:
    explicit cdSPTI(QString deviceDirectory = QStringLiteral("/dev"));
    ~cdSPTI() override;

    std::int32_t InitMe() override;
    void DeInitMe() override;
    std::int32_t GetTOC(cTOC& clsTOC) override;
    std::int32_t ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr) override;
    void OpenCD() override;
    void CloseCD() override;
    bool IsDiscPresent() override;

private:
    // True when the call went through and the drive returned no sense data.
    bool send(int fd, const scsi::Command& command, void* data, int dataBytes);
    int selectedHandle() const;

    QString deviceDirectory_;
    std::vector<int> handles_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
