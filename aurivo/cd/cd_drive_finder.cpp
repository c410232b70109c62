/*
 * Finds sr* device nodes and opens them as CD drives; the search only filters by name and file
 * type, while the open checks that the kernel's CD-ROM driver answers.
 */
#include "aurivo/cd/cd_drive_finder.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace aurivo {

QStringList findCdDriveNodes(const QString& deviceDirectory)
{
    const QDir dir(deviceDirectory);
    // System is what lets device nodes through the filter at all.
    QStringList names = dir.entryList({QStringLiteral("sr*")}, QDir::System | QDir::Files | QDir::Hidden);
    // sr2 before sr10
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Shorter names first, then text order within the same length.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    QStringList nodes;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        struct stat info {};
        // stat follows symbolic links, so a link to a block device is kept under the link's own
        // path.
        if (::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISBLK(info.st_mode))
            nodes.append(path);
    }
    return nodes;
}

int openCdDrive(const QString& node, bool writable)
{
    const QByteArray name = QFile::encodeName(node);
    // Read-write is tried only when asked, and any failure falls back to read-only; O_NONBLOCK
    // lets the open succeed with an empty tray.
    int fd = writable ? ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    // A node that is not a block device or refuses the capability query is closed here, so -1
    // never leaves a descriptor open.
    if (::fstat(fd, &info) != 0 || !S_ISBLK(info.st_mode) || ::ioctl(fd, CDROM_GET_CAPABILITY, 0) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace aurivo
