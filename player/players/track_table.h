#pragma once

#include "player/players/player_track.h"

#include <deque>

namespace zarvo {

// The one table of track records that both players and the carts draw their slots
// from. Slots are numbered 0 .. kSlotCount - 1; a slot is free unless its status says
// it is in use. Storage grows only as far as the highest slot ever taken.
class TrackTable
{
public:
    static constexpr int kSlotCount = 200000;

    static bool isValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    // "OK" when the slot is in use, else "NO" (also for a slot outside the table).
    QString Check_status(int slot) const;
    bool inUse(int slot) const;

    // The lowest free slot, or -1 when every slot is taken.
    int lowestFreeSlot() const;

    // The record of a valid slot (an untouched free record when never used). Throws
    // RoutineError (subscript out of range) for a slot outside the table.
    PlayerTrack& operator[](int slot);
    const PlayerTrack& operator[](int slot) const;

    // Makes the slot free again.
    void release(int slot);

private:
    void ensureSize(int slot);

    // A deque, so a record stays where it is while the table grows behind it.
    std::deque<PlayerTrack> slots_;
    static const PlayerTrack kFreeTrack;
};

} // namespace zarvo
