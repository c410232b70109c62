#include "player/macros/com_data_text.h"

#include "common/windows1252.h"

#include <QStringList>

namespace zarvo {
namespace {

// The value of the hexadecimal digits a piece starts with, as a number conversion of
// "&H" and the piece reads it: "4G" is 4, "G4" is 0.
int leadingHexValue(QStringView piece)
{
    int value = 0;
    for (const QChar c : piece) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QByteArray convert_to_string(const QString& text)
{
    if (!text.toUpper().startsWith(QLatin1String("&H")))
        return encodeWindows1252(text);
    QByteArray bytes;
    const QString rest = text.mid(2).trimmed();
    for (const QString& piece : rest.split(QLatin1Char(' '))) {
        if (piece.size() != 2)
            continue;
        const int value = leadingHexValue(piece);
        if (value > 0 || piece == QLatin1String("00"))
            bytes.append(char(value));
    }
    return bytes;
}

QString comDataText(const QByteArray& bytes)
{
    return decodeWindows1252(bytes);
}

QString comPortSettingsText(const QString& speed)
{
    return speed.trimmed() + QStringLiteral(",n,8,1");
}

} // namespace zarvo
