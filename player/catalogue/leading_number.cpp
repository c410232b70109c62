#include "player/catalogue/leading_number.h"

#include "common/numbers.h"
#include "common/windows1252.h"

namespace zarvo {

double leadingNumber(QByteArrayView text)
{
    // Exact powers of ten: a mantissa of at most 15 digits is exact in a double, so one
    // division rounds as the decimal text does (as strtod would read it).
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    quint64 mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (++digits > 15)
                return numericPrefix(decodeWindows1252(text));
            mantissa = mantissa * 10 + quint64(c - '0');
            fractionDigits += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (p < end) {
        const char c = *p;
        if (isBlank(c) || c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '&')
            return numericPrefix(decodeWindows1252(text));
    }
    if (digits == 0)
        return 0;
    const double value = double(mantissa) / kPowersOfTen[fractionDigits];
    return negative ? -value : value;
}

} // namespace zarvo
