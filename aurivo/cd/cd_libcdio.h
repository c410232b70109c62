#pragma once

#include "aurivo/cd/c_cd_access.h"

#include <vector>

struct _CdIo;

namespace aurivo {

// CD drives and CUE/BIN disc images reached through libcdio. InitMe finds the drives;
// AddImage adds an image, which then reads like a drive holding that disc.
class cdLibcdio final : public cCDAccess
{
public:
    cdLibcdio();
    ~cdLibcdio() override;

    std::int32_t InitMe() override;
    void DeInitMe() override;
    std::int32_t GetTOC(cTOC& clsTOC) override;
    std::int32_t ReadSectorsRAW(std::int32_t LBA, int sectors, void* ptr) override;
    void OpenCD() override;
    void CloseCD() override;
    bool IsDiscPresent() override;

    // Opens a CUE sheet and its data file; the index of the new device, or -1 when
    // the sheet is not one CueSheet accepts or libcdio cannot read the image.
    int AddImage(const QString& cueSheet);

private:
    struct Handle
    {
        _CdIo* cdio = nullptr;
        bool image = false;
    };
    // The selected drive's handle, opened again when it is a drive, so a disc
    // changed since the last call is seen.
    _CdIo* freshHandle();
    _CdIo* selectedHandle() const;

    std::vector<Handle> handles_;
};

} // namespace aurivo
