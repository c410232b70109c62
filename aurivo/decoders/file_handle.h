#pragma once

#include "aurivo/aurivo_export.h"

#include <QString>

#include <cstdint>

AURIVO_PUBLIC_BEGIN
namespace aurivo {

// A file opened by the shared file routines the decoders and CD access use.
struct FileHandle
{
    int hFile = -1;  // -1 when closed
    QString FileName;
};

enum FileAccess : std::uint32_t {
    FileAccessRead = 0x80000000u,
    FileAccessWrite = 0x40000000u,
};

// Sharing is kept in the signature for callers that state it; POSIX files have no
// share modes, so it does not change the open.
enum FileShare : std::uint32_t {
    FileShareNone = 0,
    FileShareRead = 1,
    FileShareWrite = 2,
};

enum FileDisposition : std::uint32_t {
    FileCreateAlways = 2,
    FileOpenExisting = 3,
    FileOpenAlways = 4,
};

enum FileOrigin : int {
    FileFromStart = 0,
    FileFromCurrent = 1,
    FileFromEnd = 2,
};

FileHandle OpenFileHandle(const QString& name, std::uint32_t access, std::uint32_t share,
                          std::uint32_t disposition);
void CloseFileHandle(FileHandle& h);
// The number of bytes read; 0 when the handle is closed, -1 when the read fails.
std::int64_t ReadFileHandle(const FileHandle& h, void* address, std::int64_t count);
// The new position, -1 when the seek fails.
std::int64_t SeekFileHandle(const FileHandle& h, std::int64_t offset, int origin);
std::int64_t FilePosition(const FileHandle& h);
// True when the file can be opened for reading.
bool FileExists(const QString& name);

} // namespace aurivo
AURIVO_PUBLIC_END
