#pragma once

#include <QDate>
#include <QStringView>
#include <QTime>

namespace zarvo {

// Date and time fields of commands, read back in the forms the program writes itself.

// "d MMM yy" or "d MMM yyyy" with English month names in any case, or "dd/MM/yy" and
// "dd/MM/yyyy". Two-digit years are 1930 to 2029. An invalid date for any other text.
QDate parseShortDate(QStringView text);
// "H:mm:ss" or "H:mm", blanks around allowed; an invalid time for any other text.
QTime parseShortTime(QStringView text);

} // namespace zarvo
