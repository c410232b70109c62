#pragma once

#include "common/system_colours.h"

#include <QString>
#include <QtGlobal>

namespace zarvo {

// One screen row of a player as the widgets paint it. `slot` is -1 for an empty row.
struct PlayerRowView
{
    int slot = -1;
    QString selectCaption;  // "O" when the track is selected
    QString reference;      // catalogue number
    QString description;
    QString remaining;      // "Remaining"
    QString startTime;      // "Start Time"
    QString status;
    qint32 backColour = kWindowBackgroundColour;
    qint32 textColour = kWindowTextColour;

    bool operator==(const PlayerRowView&) const = default;
};

} // namespace zarvo
