#pragma once

#include <QString>
#include <QStringList>

namespace aurivo {

// The CD drives' device nodes ("sr0", "sr1" …) in `deviceDirectory`, in number order.
// Only block devices are listed; whether one is a CD drive shows when it is opened.
QStringList findCdDriveNodes(const QString& deviceDirectory = QStringLiteral("/dev"));

// Opens a drive without waiting for a disc (and without locking its tray); -1 unless
// the node is a block device whose driver answers as a CD-ROM. `writable` asks for
// read-write access, which some SCSI commands need, and falls back to read-only.
int openCdDrive(const QString& node, bool writable);

} // namespace aurivo
