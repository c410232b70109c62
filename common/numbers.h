#pragma once

#include <QString>
#include <QStringView>

namespace zarvo {

// The number at the start of a text, as the station files are read: blanks are
// skipped, an optional sign, digits, a decimal point, an exponent ("E" or "D") and
// the "&H" / "&O" prefixes for hexadecimal and octal are understood; reading stops at
// the first other character. A text with no number at its start reads 0.
double numericPrefix(QStringView text);

// The whole-number part of `numericPrefix` rounded half to even, the way an integer
// setting takes its value.
int integerPrefix(QStringView text);

// Number text as the files hold it: up to 15 significant digits, no trailing zeros,
// no zero before the decimal point (".5"), exponent form outside 1e-5..1e15.
QString numberText(double value);

// `numberText` with one leading blank when the value is not negative (" 6", "-1").
QString numberTextWithSign(double value);

} // namespace zarvo
