#pragma once

#include "aurivo/aurivo_export.h"
#include "aurivo/decoders/file_handle.h"

#include <QString>

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

struct ChunkLocation
{
    std::int64_t offset = 0;  // file offset of the chunk's content; 0 when not found
    std::int64_t size = 0;    // content size in bytes
};

// Looks inside the RIFF form of type "WAVE" for the first sub-chunk with the
// four-character id `id`, wherever it stands among the others. Offset and size are 0
// when the file cannot be read, is no RIFF "WAVE" file or lacks the chunk.
ChunkLocation FindWaveChunk(const QString& file, const char (&id)[5]);
// The same in a file already open; the handle's position is left anywhere.
ChunkLocation FindWaveChunk(const FileHandle& h, const char (&id)[5]);

} // namespace aurivo
AURIVO_PUBLIC_END
