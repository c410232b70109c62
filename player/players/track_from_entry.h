#pragma once

#include "player/players/player_track.h"

namespace zarvo {

struct CatalogueEntry;

// A new track record for a catalogue entry: its names, marks, volume and colours,
// holding no deck, unselected, its start not yet computed and no fade running. The
// length and status are the caller's to set.
PlayerTrack trackFromEntry(const CatalogueEntry& entry);

} // namespace zarvo
