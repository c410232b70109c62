#pragma once

#include <QString>
#include <QtGlobal>

namespace zarvo {

// The system colours an empty row is painted with.
inline constexpr qint32 kWindowBackgroundColour = qint32(0x80000005u);
inline constexpr qint32 kWindowTextColour = qint32(0x80000008u);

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
