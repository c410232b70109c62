#pragma once

#include <QString>

#include <cstdint>

namespace zarvo {

// The lines of a parallel port named by a bit pattern such as
// "(1)(X)(X)(0)(X)(X)(X)(X)(X)(X)(X)(T)": symbols 1 to 8 are the data register's bits 0
// to 7, symbols 9 to 16 the bits of the port's second byte (status bits 4 to 7 with
// control bits 0 to 3). "1", "0" and "X" (any case) test or set a bit, or leave it;
// "T" inverts a bit when setting and is no symbol at all when testing. Every other
// character is ignored.
enum class BitPatternPart : int {
    Data = 0,        // symbols 1 to 8
    SecondByte = 1,  // symbols 9 to 16
};

// Whether `value` holds every symbol of the part; true when the part has no symbols.
bool check_bit_pattern(std::uint8_t value, const QString& pattern, BitPatternPart part);

// `value` with every symbol of the part applied to its bit.
std::uint8_t apply_bit_pattern(std::uint8_t value, const QString& pattern, BitPatternPart part);

// The second byte of a port: status bits 4 to 7 and control bits 0 to 3.
inline std::uint8_t secondByte(std::uint8_t status, std::uint8_t control)
{
    return std::uint8_t((status & 0xF0) | (control & 0x0F));
}

} // namespace zarvo
