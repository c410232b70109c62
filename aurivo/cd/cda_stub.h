#pragma once

#include "aurivo/aurivo_export.h"

#include "aurivo/cd/c_toc.h"

#include <QString>

#include <cstdint>
#include <optional>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// What the 44-byte RIFF "CDDA" file a Windows disc shows for each track tells: where
// the track starts and how long it is, both read from their minute/second/frame
// fields and turned into block numbers (so both carry the two-second offset).
struct CdaStub
{
    static constexpr int HeaderBytes = 44;

    std::int32_t start = 0;
    std::int32_t length = 0;
};

// The stub's figures, or nothing unless the bytes begin "RIFF", "CDDA" at 8 and
// "fmt " at 12 and are at least 44 long.
std::optional<CdaStub> parseCdaStub(const std::uint8_t* bytes, std::int64_t size);
// The same from the first 44 bytes of a file.
std::optional<CdaStub> readCdaStub(const QString& file);

// The track of `toc` that starts where the stub says and is as long (the stub's
// length carries the two-second offset too); 0 when none is.
int findStubTrack(const cTOC& toc, const CdaStub& stub);

} // namespace aurivo
AURIVO_PUBLIC_END
