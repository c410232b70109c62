#pragma once

#include <QString>
#include <QtGlobal>

namespace zarvo {

// The system colours an empty row is painted with.
inline constexpr qint32 kWindowBackgroundColour = qint32(0x80000005u);
inline constexpr qint32 kWindowTextColour = qint32(0x80000008u);

// The main-window colours rows are painted with, by status.
struct PlayerRowColours
{
    qint32 playing_colour = 0xC0FFFF;
    qint32 Paused_colour = 0xC0C0FF;
    qint32 Stopped_colour = 0xFFFFC0;
    qint32 Normal_colour = kWindowBackgroundColour;
    // Auto and script rows are made in these.
    qint32 Auto_event_colour = 0xFFFFC0;
    qint32 auto_event_text_colour = 0;
};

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
