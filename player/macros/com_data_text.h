#pragma once

#include <QByteArray>
#include <QString>

namespace zarvo {

// The bytes a macro's data text stands for. A text starting "&H" (any case) lists
// bytes in hexadecimal, separated by blanks: "&H 48 49 0D 0A" is the four bytes 48 49
// 0D 0A. A piece that is not exactly two characters, or whose value is 0 without being
// "00", is dropped ("&H 7 48" gives only 48). Any other text is the text itself, in
// the station's code page.
QByteArray convert_to_string(const QString& text);

// The text form of bytes a port received or will send, one character per byte in the
// station's code page, so received data and expected data compare alike.
QString comDataText(const QByteArray& bytes);

// The port settings text of a speed: "9600" gives "9600,n,8,1".
QString comPortSettingsText(const QString& speed);

} // namespace zarvo
