#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_toc.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// The SCSI (MMC) commands the pass-through access sends, and what their answers mean.
namespace scsi {

inline constexpr int InquiryBytes = 76;
inline constexpr int ReadTocBytes = 804;  // 4-byte header and up to 100 descriptors

using Command = std::vector<std::uint8_t>;

Command inquiry();
Command readToc();
Command readCd(std::int32_t lba, int sectors);
Command testUnitReady();
// START STOP UNIT: open (eject) or close (load) the tray.
Command startStopUnit(bool openTray);

struct InquiryText
{
    QString vendor;
    QString product;
    QString revision;
};
// Vendor (bytes 8–15), product (16–31) and revision (32–35), each cut at its first
// NUL and trimmed of the blanks drives pad them with.
InquiryText parseInquiry(const std::uint8_t* data, int size);

// Fills `toc` from a READ TOC answer; false (and `toc` untouched) when the answer is
// too short or names no last track. Descriptors whose track number lies outside 1 …
// last track (other than the lead-out) are ignored.
bool parseToc(const std::uint8_t* data, int size, cTOC& toc);

} // namespace scsi
} // namespace aurivo
AURIVO_PUBLIC_END
