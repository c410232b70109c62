#pragma once

#include <array>
#include <cstdint>

namespace zarvo {

// Access to the parallel ports LPT1 to LPT3 by I/O address, as the keypad and the port
// commands need it: each port has its data register at its base address, the status
// register at base + 1 and the control register at base + 2. Reading or writing an
// address that belongs to no port, or a port the system refuses, raises RoutineError
// for the caller's trap.
class ParallelPortDriver
{
public:
    static constexpr int kPorts = 3;
    static constexpr int kDataRegister = 0;
    static constexpr int kStatusRegister = 1;
    static constexpr int kControlRegister = 2;
    // Control bit 5: the data lines are inputs.
    static constexpr std::uint8_t kDataLinesIn = 0x20;
    // The addresses a PC gives LPT1 to LPT3, for simulated ports and for a port whose
    // base the system does not report (an adapter on USB has none).
    static constexpr std::array<int, kPorts> kConventionalAddresses{0x378, 0x278, 0x3BC};

    virtual ~ParallelPortDriver() = default;

    // The base address of LPTn (1 to 3); 0 when the port is absent.
    virtual int GetLPTPortAddress(int lpt) = 0;
    virtual std::uint8_t Inport(int address) = 0;
    virtual void Outport(int address, std::uint8_t value) = 0;
};

} // namespace zarvo
