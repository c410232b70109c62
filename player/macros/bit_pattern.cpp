/*
 * Tests and sets the eight bits of one part of a parallel-port bit pattern. walkSymbols counts the
 * recognised symbols across the whole pattern, skips those of the other part and passes the part's
 * bit number and symbol to a visitor. check_bit_pattern's visitor stops at the first mismatch.
 * apply_bit_pattern's visitor sets, clears or inverts each bit.
 */
#include "player/macros/bit_pattern.h"

#include <functional>

namespace zarvo {
namespace {

constexpr int kBitsPerPart = 8;

// Walks the symbols of one part, giving them bit numbers 0, 1, 2 ... up to 7. `visit`
// returns false to stop the walk.
void walkSymbols(const QString& pattern, BitPatternPart part, bool withToggle,
                 const std::function<bool(int bit, QChar symbol)>& visit)
{
    // For SecondByte the first eight recognised symbols belong to Data and are skipped, so the 9th
    // symbol (index 8) becomes bit 0.
    const int first = part == BitPatternPart::Data ? 0 : kBitsPerPart;
    int index = 0;
    for (const QChar c : pattern) {
        const QChar symbol = c.toUpper();
        // Whether 'T' counts changes the numbering: when testing, a 'T' is skipped like any other
        // character, so the symbols after it move down one bit.
        const bool known = symbol == QLatin1Char('1') || symbol == QLatin1Char('0') || symbol == QLatin1Char('X')
                           || (withToggle && symbol == QLatin1Char('T'));
        if (!known)
            continue;
        const int bit = index++ - first;
        if (bit < 0)
            continue;
        // The walk ends after bit 7, so symbols beyond the part's eight never wrap into it.
        if (bit >= kBitsPerPart || !visit(bit, symbol))
            return;
    }
}

} // namespace

bool check_bit_pattern(std::uint8_t value, const QString& pattern, BitPatternPart part)
{
    bool holds = true;
    walkSymbols(pattern, part, false, [&](int bit, QChar symbol) {
        const bool set = (value >> bit) & 1;
        if ((symbol == QLatin1Char('1') && !set) || (symbol == QLatin1Char('0') && set))
            holds = false;
        // Returning false on the first mismatch ends the walk early; `holds` never returns to
        // true.
        return holds;
    });
    return holds;
}

std::uint8_t apply_bit_pattern(std::uint8_t value, const QString& pattern, BitPatternPart part)
{
    walkSymbols(pattern, part, true, [&](int bit, QChar symbol) {
        const auto mask = std::uint8_t(1u << bit);
        if (symbol == QLatin1Char('1'))
            value |= mask;
        else if (symbol == QLatin1Char('0'))
            value &= std::uint8_t(~mask);
        else if (symbol == QLatin1Char('T'))
            value ^= mask;
        return true;
    });
    return value;
}

} // namespace zarvo
