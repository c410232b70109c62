#pragma once

#include "player/macros/parallel_port_driver.h"

#include <QString>

#include <array>

namespace zarvo {

// The machine's parallel ports through Linux ppdev: LPTn is /dev/parport(n-1). A port
// is opened and claimed exclusively on its first use and released when this object
// goes. The status register is input lines only, so writes to it are dropped, as the
// hardware drops them; control bit 5 (data lines in) is the port's data direction.
class PpdevParallelPorts final : public ParallelPortDriver
{
public:
    explicit PpdevParallelPorts(QString deviceDirectory = QStringLiteral("/dev"),
                                QString parportInfoDirectory = QStringLiteral("/proc/sys/dev/parport"));
    ~PpdevParallelPorts() override;
    PpdevParallelPorts(const PpdevParallelPorts&) = delete;
    PpdevParallelPorts& operator=(const PpdevParallelPorts&) = delete;

    int GetLPTPortAddress(int lpt) override;
    std::uint8_t Inport(int address) override;
    void Outport(int address, std::uint8_t value) override;

private:
    struct Port
    {
        int base = 0;
        int fd = -1;
        bool dataLinesIn = false;
    };
    QString devicePath(int index) const;
    std::pair<Port*, int> locate(int address);
    // Opens and claims the port when it is not yet; throws when the system refuses.
    int claimed(Port& port, int index);

    QString deviceDirectory_;
    QString parportInfoDirectory_;
    std::array<Port, kPorts> ports_{};
};

} // namespace zarvo
