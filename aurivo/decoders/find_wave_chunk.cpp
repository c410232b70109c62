#include "aurivo/decoders/find_wave_chunk.h"

#include "aurivo/decoders/file_handle.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace aurivo {

ChunkLocation FindWaveChunk(const QString& file, const char (&id)[5])
{
    FileHandle h = OpenFileHandle(file, FileAccessRead, FileShareRead, FileOpenExisting);
    if (h.hFile < 0)
        return {};
    const ChunkLocation found = FindWaveChunk(h, id);
    CloseFileHandle(h);
    return found;
}

ChunkLocation FindWaveChunk(const FileHandle& h, const char (&id)[5])
{
    const std::int64_t fileSize = SeekFileHandle(h, 0, FileFromEnd);
    SeekFileHandle(h, 0, FileFromStart);
    std::uint8_t header[12];
    if (ReadFileHandle(h, header, 12) != 12)
        return {};
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return {};
    // A form that claims more than the file holds (a recording cut short) is searched
    // up to the end of the file.
    const std::int64_t formEnd =
        std::min<std::int64_t>(fileSize, 8 + std::int64_t(qFromLittleEndian<std::uint32_t>(header + 4)));

    std::int64_t pos = 12;
    while (pos + 8 <= formEnd) {
        std::uint8_t chunk[8];
        if (SeekFileHandle(h, pos, FileFromStart) != pos || ReadFileHandle(h, chunk, 8) != 8)
            return {};
        const std::int64_t size = qFromLittleEndian<std::uint32_t>(chunk + 4);
        const std::int64_t content = pos + 8;
        if (std::memcmp(chunk, id, 4) == 0) {
            // Never report bytes the file does not have: reads stay inside the file.
            return {content, std::min(size, fileSize - content)};
        }
        pos = content + size + (size & 1);  // chunks are padded to an even length
    }
    return {};
}

} // namespace aurivo
