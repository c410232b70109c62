#pragma once

#include "player/models/player_colours.h"

#include <QString>
#include <QtGlobal>

namespace zarvo {

// Colour numbers: non-negative values are RGB with red in the low byte; values from
// 0x80000000 name a system colour by the low byte. Entries hold them signed, as the
// catalogue file writes them (kSystemWindowBackground reads -2147483643).
inline constexpr qint32 kSystemWindowText = qint32(0x80000008u); // -2147483640

// One playable item of the in-memory catalogue. Field names are the ones every other
// subsystem addresses (player rows copy them, the auto program owns the auto_* ones).
struct CatalogueEntry
{
    double fade_out = 0;
    double talk_out = 0;
    double talk_in = 0;
    double duration = 0;         // whole seconds
    QString category;            // relative directory with "\" separators, no trailing "\"
    QString display_name;        // file name, with the program / macro prefix for those kinds
    QString directory;           // native catalogue directory with a trailing "/"
    QString relative_path;       // category + "\" + file name ("\" separators)
    QString catalog_no;
    QString status;
    bool played = false;
    bool auto_listed = false;
    qint16 volume = 100;         // percent, 1..100
    bool auto_cued = false;
    qint32 colour = qint32(kSystemWindowBackground);
    QString additional_info;
    qint32 text_colour = kSystemWindowText;
    double next_play_time = 0;   // day number; 0 = any time
    double auto_listed_until = 0;
    double auto_cued_until = 0;
    double replay_interval = 0;  // seconds; 0 = no limit, -1 on the break entry
    bool spons_ad = false;
};

} // namespace zarvo
