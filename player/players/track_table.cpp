/*
 * Gives each caller the track record for a slot number. A writable lookup grows the deque up to
 * that slot, while a read-only lookup past the stored end answers a shared empty record and leaves
 * storage as it is.
 */
#include "player/players/track_table.h"

#include "common/routine_error.h"

namespace zarvo {

// The default record that the const operator[] returns for valid slots that were never stored.
const PlayerTrack TrackTable::kFreeTrack{};

namespace {

[[noreturn]] void throwBadSlot(int slot)
{
    throw RoutineError(QStringLiteral("Track slot %1 out of range").arg(slot), RoutineError::SubscriptOutOfRange);
}

} // namespace

QString TrackTable::Check_status(int slot) const
{
    return inUse(slot) ? QStringLiteral("OK") : QStringLiteral("NO");
}

bool TrackTable::inUse(int slot) const
{
    return slot >= 0 && slot < int(slots_.size()) && slots_[size_t(slot)].inUse();
}

int TrackTable::lowestFreeSlot() const
{
    int slot = 0;
    // Slots past the stored end count as free through inUse, so an empty table answers 0.
    while (slot < kSlotCount && inUse(slot))
        ++slot;
    return slot < kSlotCount ? slot : -1;
}

void TrackTable::ensureSize(int slot)
{
    if (!isValidSlot(slot))
        throwBadSlot(slot);
    // Storage only ever grows here; release never shrinks it.
    if (slot >= int(slots_.size()))
        slots_.resize(size_t(slot) + 1);
}

PlayerTrack& TrackTable::operator[](int slot)
{
    ensureSize(slot);
    return slots_[size_t(slot)];
}

const PlayerTrack& TrackTable::operator[](int slot) const
{
    if (!isValidSlot(slot))
        throwBadSlot(slot);
    return slot < int(slots_.size()) ? slots_[size_t(slot)] : kFreeTrack;
}

void TrackTable::release(int slot)
{
    // A slot that was never stored is already free, so nothing happens for it.
    if (slot >= 0 && slot < int(slots_.size()))
        slots_[size_t(slot)].status.clear();
}

} // namespace zarvo
