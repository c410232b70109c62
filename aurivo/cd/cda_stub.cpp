/*
 * Reads the start and length that a CDDA stub file records, and finds the table-of-contents track
 * they describe.
 */
#include "aurivo/cd/cda_stub.h"

#include "aurivo/cd/cd_address.h"
#include "aurivo/decoders/file_handle.h"

#include <array>
#include <cstring>

namespace aurivo {

std::optional<CdaStub> parseCdaStub(const std::uint8_t* bytes, std::int64_t size)
{
    // The size test comes first, so that the tag comparisons and the reads at bytes 36 to 42 stay
    // inside the buffer.
    if (size < CdaStub::HeaderBytes || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "CDDA", 4) != 0
        || std::memcmp(bytes + 12, "fmt ", 4) != 0)
        return std::nullopt;
    // The three fields of each figure are passed to MsfToLba in reverse byte order.
    return CdaStub{MsfToLba(bytes[38], bytes[37], bytes[36]), MsfToLba(bytes[42], bytes[41], bytes[40])};
}

std::optional<CdaStub> readCdaStub(const QString& file)
{
    FileHandle h = OpenFileHandle(file, FileAccessRead, FileShareRead, FileOpenExisting);
    if (h.hFile < 0)
        return std::nullopt;
    std::array<std::uint8_t, CdaStub::HeaderBytes> header{};
    const std::int64_t got = ReadFileHandle(h, header.data(), header.size());
    CloseFileHandle(h);
    // A short or failed read leaves got under 44, which parseCdaStub refuses.
    return parseCdaStub(header.data(), got);
}

int findStubTrack(const cTOC& toc, const CdaStub& stub)
{
    for (int n = 1; n < toc.TrackCount(); ++n) {
        // A track matches when its table length is 150 sectors more than the stub's length, so
        // 20150 in the table matches 20000 in the stub.
        if (toc.track(n)->StartLBA == stub.start && toc.trackLength(n) - 150 == stub.length)
            return n;
    }
    return 0;
}

} // namespace aurivo
