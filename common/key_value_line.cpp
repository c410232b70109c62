/*
 * Splits at the first "=": " fade in = a=b " gives key "FADE IN" and value "a=b".
 */
#include "key_value_line.h"

namespace zarvo {

std::optional<KeyValueLine> splitKeyValueLine(QStringView line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return KeyValueLine{line.left(eq).trimmed().toString().toUpper(), line.mid(eq + 1).trimmed().toString()};
}

} // namespace zarvo
