#pragma once

#include "player/models/player_colours.h"
#include "player/models/window_colours.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zarvo {

// What the colour list gives the players' status colours and the window's areas.
struct AppliedColours
{
    PlayerColours status;
    WindowColours::Areas areas;
    // "Break colour" also colours the catalogue's break entry.
    std::optional<ColourNumber> breakEntryColour;
};

// The colour list ("name=number" entries) applied in order over the colours in force:
// the play, pause, normal and stopped colours start again from their defaults, every
// other colour keeps its value until an entry names it. An entry without "=", with an
// unknown name or with a number of 0 or less (black, and the system colours, which are
// negative) changes nothing; of two entries for one name the later wins.
AppliedColours applyColourList(const QStringList& entries, const PlayerColours& status,
                               const WindowColours::Areas& areas);

// The entry "<-- Add Colour" makes: the trimmed name, "=", the colour's number.
QString colourEntry(const QString& name, ColourNumber colour);

} // namespace zarvo
