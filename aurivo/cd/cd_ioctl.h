#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_cd_access.h"

#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// CD drives reached through the kernel's CD-ROM ioctls on the /dev/sr* nodes, opened
// read-only. The kernel gives no drive identification here, so every drive reads
// "Generic CD-ROM drive v1".
class cdIOCTL final : public cCDAccess
{
public:
    // One table entry as the read-TOC-entry ioctl gives it (minute/second/frame).
    struct MsfEntry
    {
        std::uint8_t track = 0;
        std::uint8_t adr = 0;
        std::uint8_t ctl = 0;
        std::int32_t minutes = 0;
        std::int32_t seconds = 0;
        std::int32_t frames = 0;
    };

    explicit cdIOCTL(QString deviceDirectory = QStringLiteral("/dev"));
    ~cdIOCTL() override;

    std::int32_t InitMe() override;
    void DeInitMe() override;
    std::int32_t GetTOC(cTOC& clsTOC) override;
    std::int32_t ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr) override;
    void OpenCD() override;
    void CloseCD() override;
    bool IsDiscPresent() override;

    // The table from the entries of tracks first … last and the lead-out, addresses
    // turned into block numbers. False when `lastTrack` is 0.
    static bool tocFromEntries(int lastTrack, const std::vector<MsfEntry>& entries, cTOC& toc);

private:
    int selectedHandle() const;

    QString deviceDirectory_;
    std::vector<int> handles_;
};

} // namespace aurivo
AURIVO_PUBLIC_END
