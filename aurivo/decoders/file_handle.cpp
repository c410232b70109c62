/*
 * Wraps POSIX file descriptors behind the handle routines. OpenFileHandle maps the access and
 * disposition flags onto open() flags and stores the descriptor. The read, seek and position calls
 * work on that descriptor, and -1 marks a handle that is closed or failed to open. FileExists is
 * an open for reading followed by a close.
 */
#include "aurivo/decoders/file_handle.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace aurivo {

FileHandle OpenFileHandle(const QString& name, std::uint32_t access, std::uint32_t /*share*/,
                          std::uint32_t disposition)
{
    FileHandle h;
    h.FileName = name;
    int flags = O_CLOEXEC;
    const bool read = access & FileAccessRead;
    const bool write = access & FileAccessWrite;
    // Read alone, or neither flag, opens read-only.
    flags |= (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    // FileOpenExisting adds no flag, so open() fails when the file is missing.
    if (disposition == FileCreateAlways)
        flags |= O_CREAT | O_TRUNC;
    else if (disposition == FileOpenAlways)
        flags |= O_CREAT;
    const QByteArray path = QFile::encodeName(name);
    int fd;
    // A signal arriving during the call (EINTR) retries the open instead of failing it.
    do {
        fd = ::open(path.constData(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        // Only regular files and devices (CD drives) are streams; a directory is not.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
        }
    }
    h.hFile = fd;
    return h;
}

void CloseFileHandle(FileHandle& h)
{
    if (h.hFile >= 0)
        ::close(h.hFile);
    h.hFile = -1;
    h.FileName.clear();
}

std::int64_t ReadFileHandle(const FileHandle& h, void* address, std::int64_t count)
{
    if (h.hFile < 0)
        return 0;
    if (count <= 0)
        return 0;
    auto* out = static_cast<char*>(address);
    std::int64_t done = 0;
    // read() may return fewer bytes than asked, so the loop keeps reading until count is met or
    // read() returns 0; a short result therefore means the end of the file.
    while (done < count) {
        const ssize_t n = ::read(h.hFile, out + done, size_t(count - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

std::int64_t SeekFileHandle(const FileHandle& h, std::int64_t offset, int origin)
{
    if (h.hFile < 0)
        return -1;
    const int whence = origin == FileFromCurrent ? SEEK_CUR : origin == FileFromEnd ? SEEK_END : SEEK_SET;
    return ::lseek(h.hFile, off_t(offset), whence);
}

std::int64_t FilePosition(const FileHandle& h)
{
    return SeekFileHandle(h, 0, FileFromCurrent);
}

bool FileExists(const QString& name)
{
    FileHandle h = OpenFileHandle(name, FileAccessRead, FileShareRead, FileOpenExisting);
    const bool ok = h.hFile >= 0;
    CloseFileHandle(h);
    return ok;
}

} // namespace aurivo
