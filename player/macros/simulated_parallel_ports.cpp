/*
 * Serves the port driver's register reads and writes from three in-memory ports: locate turns an
 * I/O address into a port and a register offset, and Inport and Outport switch on that offset to
 * reach one of the port's bytes.
 */
#include "player/macros/simulated_parallel_ports.h"

#include "common/routine_error.h"

namespace zarvo {

int SimulatedParallelPorts::GetLPTPortAddress(int lpt)
{
    // Any lpt outside 1 to kPorts gives 0 rather than an address.
    return lpt >= 1 && lpt <= kPorts ? kConventionalAddresses[size_t(lpt - 1)] : 0;
}

std::pair<SimulatedParallelPorts::Port*, int> SimulatedParallelPorts::locate(int address)
{
    for (size_t n = 0; n < ports_.size(); ++n) {
        const int offset = address - kConventionalAddresses[n];
        // An address belongs to port n when it lies from that port's data register up to its
        // control register, counted from its conventional base address.
        if (offset >= kDataRegister && offset <= kControlRegister)
            return {&ports_[n], offset};
    }
    throw RoutineError(QStringLiteral("No parallel port at address %1").arg(address), RoutineError::InvalidProcedureCall);
}

std::uint8_t SimulatedParallelPorts::Inport(int address)
{
    const auto [port, offset] = locate(address);
    switch (offset) {
    // With the control bit kDataLinesIn set the read shows what setDataLines last put on the
    // lines; otherwise it shows the byte last written to the data register.
    case kDataRegister: return (port->control & kDataLinesIn) ? port->dataLines : port->dataLatch;
    case kStatusRegister: return port->status;
    // Every other offset that locate lets through reads the control byte.
    default: return port->control;
    }
}

void SimulatedParallelPorts::Outport(int address, std::uint8_t value)
{
    const auto [port, offset] = locate(address);
    switch (offset) {
    case kDataRegister: port->dataLatch = value; break;
    case kStatusRegister: port->status = value; break;
    default: port->control = value; break;
    }
}

} // namespace zarvo
