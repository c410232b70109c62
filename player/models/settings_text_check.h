#pragma once

#include <QString>

#include <optional>

namespace zarvo {

// "player.ini" is Windows-1252 text: a value with a character outside that code page
// could not be written back and would be lost at the next save. Returns the message
// that tells the operator why such a text is refused where it is entered; none when
// the text can be kept.
std::optional<QString> settingsTextRefusal(const QString& text);

} // namespace zarvo
