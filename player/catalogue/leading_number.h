#pragma once

#include <QByteArrayView>

namespace zarvo {

// numericPrefix of Windows-1252 bytes. The forms catalogue files hold ("205", " 12.5",
// "-2147483643") are read here without a temporary; any other form (exponents, "&H",
// blanks between digits, more than 15 digits) goes to numericPrefix itself, so both
// always agree.
double leadingNumber(QByteArrayView text);

} // namespace zarvo
