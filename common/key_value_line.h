#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zarvo {

// A setting-style line: the key is the text before the first "=", trimmed and in
// capitals; the value is everything after it, trimmed (it may hold "=" itself).
struct KeyValueLine
{
    QString key;
    QString value;
};

// nullopt for a line without "=", which readers skip.
std::optional<KeyValueLine> splitKeyValueLine(QStringView line);

} // namespace zarvo
