/*
 * Builds a fresh player track from a catalogue entry by copying its names, marks, volume and
 * colours. It resets the deck, selection, start time and fade, and leaves length and status to the
 * caller.
 */
#include "player/players/track_from_entry.h"

#include "player/catalogue/catalogue_entry.h"

namespace zarvo {

PlayerTrack trackFromEntry(const CatalogueEntry& entry)
{
    PlayerTrack track;
    track.deck = kNoDeck;
    track.selected = false;
    track.description = entry.display_name;
    track.relative_path = entry.relative_path;
    track.directory = entry.directory;
    track.catalog_no = entry.catalog_no;
    track.volume = entry.volume;
    track.colour = entry.colour;
    track.text_colour = entry.text_colour;
    track.fade_out = entry.fade_out;
    track.talk_out = entry.talk_out;
    track.talk_in = entry.talk_in;
    track.spons_ad = entry.spons_ad;
    track.duration = entry.duration;
    // The start stays uncomputed until the list's times are worked out again.
    track.start_time = kStartTimeNotComputed;
    track.fade_start = 0;
    return track;
}

} // namespace zarvo
