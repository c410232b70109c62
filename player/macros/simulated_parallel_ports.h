#pragma once

#include "player/macros/parallel_port_driver.h"

#include <array>
#include <cstddef>
#include <utility>

namespace zarvo {

// Three parallel ports held in memory, for machines without one and for tests. Each
// has its three registers; while control bit 5 makes the data lines inputs, reading
// the data register gives the lines as the outside world drives them (all high, that
// is nothing pressed, until setDataLines says otherwise).
class SimulatedParallelPorts final : public ParallelPortDriver
{
public:
    int GetLPTPortAddress(int lpt) override;
    std::uint8_t Inport(int address) override;
    void Outport(int address, std::uint8_t value) override;

    // The outside world's side of port `lpt` (1 to 3).
    void setDataLines(int lpt, std::uint8_t lines) { port(lpt).dataLines = lines; }
    void setStatusLines(int lpt, std::uint8_t lines) { port(lpt).status = lines; }
    std::uint8_t dataLatch(int lpt) const { return ports_.at(std::size_t(lpt - 1)).dataLatch; }
    std::uint8_t control(int lpt) const { return ports_.at(std::size_t(lpt - 1)).control; }
    std::uint8_t status(int lpt) const { return ports_.at(std::size_t(lpt - 1)).status; }

private:
    struct Port
    {
        std::uint8_t dataLatch = 0;
        std::uint8_t dataLines = 0xFF;
        std::uint8_t status = 0;
        std::uint8_t control = 0;
    };
    Port& port(int lpt) { return ports_.at(std::size_t(lpt - 1)); }
    // The port and register of an address; throws for an address of no port.
    std::pair<Port*, int> locate(int address);

    std::array<Port, kPorts> ports_{};
};

} // namespace zarvo
