/*
 * Reads the number at the start of file text and writes numbers back in the files' text form.
 * numericPrefix copies the sign, digits, point and exponent into a plain string for strtod, and
 * sends "&H" and "&O" to radixPrefix. integerPrefix rounds that result; numberText picks fixed or
 * exponent form from a 15-digit rendering.
 */
#include "numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zarvo {
namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

int hexDigitOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

double radixPrefix(QStringView text, qsizetype pos, int radix)
{
    double value = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigitOf(text[pos]);
        // Only digits of the radix count, so octal stops at 8 or 9. With no digit at all, as in
        // "&H", the result is 0.
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        any = true;
    }
    if (!any)
        return 0;
    // Hexadecimal and octal literals are 32-bit (or 16-bit when short) two's complement.
    if (radix != 10 && value <= 0xFFFFFFFFu) {
        // &HFFFF is 65535, within 16 bits, so it gives -1; &H8000 gives -32768; &H10000 stays
        // 65536 as a 32-bit value; &HFFFFFFFF gives -1. Wider values come back unchanged.
        const auto bits = static_cast<quint32>(value);
        if (value <= 0xFFFF)
            return static_cast<qint16>(static_cast<quint16>(bits));
        return static_cast<qint32>(bits);
    }
    return value;
}

} // namespace

double numericPrefix(QStringView text)
{
    std::string digits;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (pos < n && isBlank(text[pos]))
            ++pos;
    };
    skipBlanks();
    // A lone "&", or "&" before another letter, falls through and reads 0.
    if (pos + 1 < n && text[pos] == QLatin1Char('&')) {
        const QChar kind = text[pos + 1].toUpper();
        if (kind == QLatin1Char('H'))
            return radixPrefix(text, pos + 2, 16);
        if (kind == QLatin1Char('O'))
            return radixPrefix(text, pos + 2, 8);
    }
    if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        digits += static_cast<char>(text[pos].unicode());
        ++pos;
    }
    bool mantissa = false;
    bool point = false;
    for (; pos < n; ++pos) {
        const QChar c = text[pos];
        // Blanks inside the number are skipped, so "- 1 2.5" reads -12.5. A second point ends the
        // number, so "1.2.3" reads 1.2.
        if (isBlank(c))
            continue;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += static_cast<char>(c.unicode());
            mantissa = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!mantissa)
        return 0;
    // D is taken as E, and the exponent needs a digit: "1D2" reads 100, while "2E" and "2E+" read
    // 2. A blank may come before the letter, so "1.5 E3" reads 1500.
    if (pos < n && (text[pos].toUpper() == QLatin1Char('E') || text[pos].toUpper() == QLatin1Char('D'))) {
        std::string exponent = "e";
        qsizetype p = pos + 1;
        if (p < n && (text[p] == QLatin1Char('+') || text[p] == QLatin1Char('-')))
            exponent += static_cast<char>(text[p++].unicode());
        bool expDigits = false;
        while (p < n && text[p] >= QLatin1Char('0') && text[p] <= QLatin1Char('9')) {
            exponent += static_cast<char>(text[p++].unicode());
            expDigits = true;
        }
        if (expDigits)
            digits += exponent;
    }
    return std::strtod(digits.c_str(), nullptr);
}

int integerPrefix(QStringView text)
{
    const double v = std::nearbyint(numericPrefix(text));
    // In the default rounding mode, halves go to even: 2.5 gives 2 and 3.5 gives 4. Anything
    // beyond int, such as "1E999" reading as infinity, gives 0.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return 0;
    return static_cast<int>(v);
}

QString numberText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // The decimal exponent after rounding to 15 significant digits decides the form.
    QString text = QString::number(value, 'e', 14);
    const int exponent = text.mid(text.indexOf(QLatin1Char('e')) + 1).toInt();
    if (exponent >= 15 || exponent < -4) {
        // Exponent form: mantissa without trailing zeros, exponent signed, two digits at least.
        const qsizetype e = text.indexOf(QLatin1Char('e'));
        QString mant = text.left(e);
        QString exp = text.mid(e + 1);
        if (mant.contains(QLatin1Char('.'))) {
            while (mant.endsWith(QLatin1Char('0')))
                mant.chop(1);
            if (mant.endsWith(QLatin1Char('.')))
                mant.chop(1);
        }
        const QChar sign = exp.at(0);
        QString expDigits = exp.mid(1);
        while (expDigits.size() > 2 && expDigits.startsWith(QLatin1Char('0')))
            expDigits.remove(0, 1);
        // 1.5e20 gives "1.5E+20" and 0.00001 gives "1E-05". The exponent keeps at least two
        // digits.
        return mant + QLatin1Char('E') + sign + expDigits;
    }
    text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', 15 - static_cast<int>(std::floor(std::log10(magnitude))) - 1);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // 0.5 becomes ".5" and -0.25 becomes "-.25".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString numberTextWithSign(double value)
{
    const QString text = numberText(value);
    // Zero counts as not negative: 0 gives " 0" and 6 gives " 6".
    return value < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace zarvo
