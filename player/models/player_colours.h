#pragma once

#include "common/system_colours.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zarvo {

// Colour numbers as the station files hold them: from 0 an RGB colour with red in
// the low byte, from 0x80000000 a system colour indexed by the low byte.
using ColourNumber = quint32;

inline constexpr ColourNumber kSystemWindowBackground = ColourNumber(kWindowBackgroundColour);

// The colours of player rows, set at start-up and changed by the colour settings.
struct PlayerColours
{
    ColourNumber playing_colour = 0xC0FFFF;
    ColourNumber Paused_colour = 0xC0C0FF;
    ColourNumber Normal_colour = kSystemWindowBackground;
    ColourNumber Stopped_colour = 0xFFFFC0;
    ColourNumber break_colour = 0xFFFFC0;
    ColourNumber Auto_event_colour = 0xFFFFC0;
    ColourNumber auto_event_text_colour = 0;

    bool operator==(const PlayerColours&) const = default;
};

// The names the colour settings can set, in the order the settings dialog lists them.
inline QStringList colourNameList()
{
    return {
        QStringLiteral("Play colour"),
        QStringLiteral("Stopped colour"),
        QStringLiteral("Paused colour"),
        QStringLiteral("Normal colour"),
        QStringLiteral("Break colour"),
        QStringLiteral("Auto event colour"),
        QStringLiteral("Auto event text colour"),
        QStringLiteral("Background colour"),
        QStringLiteral("Player Text colour"),
        QStringLiteral("Player Titles Background colour"),
        QStringLiteral("Player Titles Text colour"),
        QStringLiteral("Catalog Background colour"),
        QStringLiteral("Catalog Text colour"),
        QStringLiteral("Time Background colour"),
        QStringLiteral("Time Text colour"),
        QStringLiteral("Log Background colour"),
        QStringLiteral("Log Text Background colour"),
        QStringLiteral("Log Text colour"),
        QStringLiteral("Auto program Background colour"),
        QStringLiteral("AIN Default Background colour"),
        QStringLiteral("AIN Default Foreground colour"),
        QStringLiteral("Files Background colour"),
        QStringLiteral("Auto Background colour"),
        QStringLiteral("Video Background colour"),
    };
}

} // namespace zarvo
