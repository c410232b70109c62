/*
 * Implements ParallelPortDriver on Linux ppdev devices. GetLPTPortAddress gives each port a base
 * address taken from its parport proc entry. Inport and Outport map an I/O address back to a port
 * and register through locate, then open and claim the device on first use in claimed before
 * issuing the matching ppdev ioctl. System call failures become RoutineError with the errno text,
 * marked PermissionDenied for EACCES or EPERM. The data direction set through PPDATADIR is
 * remembered per port in dataLinesIn and reported back as control bit 5.
 */
#include "player/macros/ppdev_parallel_ports.h"

#include "common/routine_error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zarvo {
namespace {

[[noreturn]] void systemError(const QString& what)
{
    // errno is saved first, because building the message could change it.
    const int error = errno;
    throw RoutineError(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)),
                       error == EACCES || error == EPERM ? RoutineError::PermissionDenied
                                                         : RoutineError::InvalidProcedureCall);
}

} // namespace

PpdevParallelPorts::PpdevParallelPorts(QString deviceDirectory, QString parportInfoDirectory)
    : deviceDirectory_(std::move(deviceDirectory)), parportInfoDirectory_(std::move(parportInfoDirectory))
{
}

PpdevParallelPorts::~PpdevParallelPorts()
{
    // Only ports that were claimed hold a descriptor to release.
    for (Port& port : ports_) {
        if (port.fd >= 0) {
            ::ioctl(port.fd, PPRELEASE);
            ::close(port.fd);
        }
    }
}

QString PpdevParallelPorts::devicePath(int index) const
{
    return deviceDirectory_ + QStringLiteral("/parport") + QString::number(index);
}

int PpdevParallelPorts::GetLPTPortAddress(int lpt)
{
    if (lpt < 1 || lpt > kPorts)
        return 0;
    const int index = lpt - 1;
    Port& port = ports_[size_t(index)];
    // Resetting first means an absent device leaves no base for locate to match.
    port.base = 0;
    if (!QFileInfo::exists(devicePath(index)))
        return 0;
    // "base-addr" holds the base and the extended base: the first number is the one.
    QFile info(parportInfoDirectory_ + QStringLiteral("/parport") + QString::number(index) + QStringLiteral("/base-addr"));
    int base = 0;
    if (info.open(QIODevice::ReadOnly))
        base = QString::fromLatin1(info.read(64)).simplified().section(QLatin1Char(' '), 0, 0).toInt();
    if (base <= 0)
        base = kConventionalAddresses[size_t(index)];
    // Two ports on one address could not be told apart.
    for (const Port& other : ports_) {
        // A clash with another port's base falls back to this port's conventional address.
        if (&other != &port && other.base == base)
            base = kConventionalAddresses[size_t(index)];
    }
    port.base = base;
    return base;
}

std::pair<PpdevParallelPorts::Port*, int> PpdevParallelPorts::locate(int address)
{
    for (Port& port : ports_) {
        const int offset = address - port.base;
        // Addresses from base to base + 2 belong to the port, and the offset selects the register.
        if (port.base > 0 && offset >= kDataRegister && offset <= kControlRegister)
            return {&port, offset};
    }
    throw RoutineError(QStringLiteral("No parallel port at address %1").arg(address), RoutineError::InvalidProcedureCall);
}

int PpdevParallelPorts::claimed(Port& port, int index)
{
    if (port.fd >= 0)
        return port.fd;
    const QString path = devicePath(index);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        systemError(QStringLiteral("Can't open ") + path);
    // Exclusive: no other program may use the lines while this one owns them.
    if (::ioctl(fd, PPEXCL) != 0 || ::ioctl(fd, PPCLAIM) != 0) {
        // errno is kept across close, so the reported error is that of the failed ioctl.
        const int error = errno;
        ::close(fd);
        errno = error;
        systemError(QStringLiteral("Can't claim ") + path);
    }
    port.fd = fd;
    return fd;
}

std::uint8_t PpdevParallelPorts::Inport(int address)
{
    auto [port, offset] = locate(address);
    // The pointer difference gives the port's index, which matches the numbering of devicePath.
    const int fd = claimed(*port, int(port - ports_.data()));
    unsigned char value = 0;
    const unsigned long request = offset == kDataRegister ? PPRDATA : offset == kStatusRegister ? PPRSTATUS : PPRCONTROL;
    if (::ioctl(fd, request, &value) != 0)
        systemError(QStringLiteral("Can't read parallel port register"));
    // The direction last set through PPDATADIR is ORed back in as bit 5, so callers read it as
    // they wrote it.
    if (offset == kControlRegister && port->dataLinesIn)
        value |= kDataLinesIn;
    return value;
}

void PpdevParallelPorts::Outport(int address, std::uint8_t value)
{
    auto [port, offset] = locate(address);
    const int fd = claimed(*port, int(port - ports_.data()));
    unsigned char byte = value;
    // A write to the status offset matches neither branch and is dropped.
    if (offset == kDataRegister) {
        if (::ioctl(fd, PPWDATA, &byte) != 0)
            systemError(QStringLiteral("Can't write parallel port data"));
    } else if (offset == kControlRegister) {
        // The driver takes the four output lines of the control register; the data
        // direction has a request of its own.
        byte &= 0x0F;
        if (::ioctl(fd, PPWCONTROL, &byte) != 0)
            systemError(QStringLiteral("Can't write parallel port control"));
        int reverse = (value & kDataLinesIn) ? 1 : 0;
        if (::ioctl(fd, PPDATADIR, &reverse) != 0)
            systemError(QStringLiteral("Can't set parallel port data direction"));
        // The direction is recorded only after PPDATADIR has succeeded.
        port->dataLinesIn = reverse != 0;
    }
}

} // namespace zarvo
