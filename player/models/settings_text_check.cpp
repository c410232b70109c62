/*
 * Accepts a settings text only if it fits Windows-1252, and otherwise builds the refusal message
 * that names the first character that does not fit.
 */
#include "player/models/settings_text_check.h"

#include "common/windows1252.h"

namespace zarvo {

std::optional<QString> settingsTextRefusal(const QString& text)
{
    if (fitsWindows1252(text))
        return std::nullopt;
    // Name the first character that does not fit, a surrogate pair as one character.
    QString character;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate that has a following unit is tested together with it, so the pair is
        // named whole; a high surrogate at the very end is tested alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString candidate = text.mid(i, length);
        if (!fitsWindows1252(candidate)) {
            character = candidate;
            break;
        }
        i += length - 1;
    }
    return QStringLiteral("\"%1\" cannot be kept: the settings file player.ini is written in Windows-1252, "
                          "which has no \"%2\". Choose a name without it.")
        .arg(text, character);
}

} // namespace zarvo
