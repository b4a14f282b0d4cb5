/*
 * Hands out connection slots and names them, falling back to a fixed computer name per slot when
 * no one has logged in.
 */
#include "host/slot_table.h"

#include "wire/game.h"

namespace host {

SlotTable::SlotTable()
{
    // Slots 2 to 6 get computer names; slot 1 and slots 7 to 9 keep an empty one.
    slots_[2].botname = wire::kComputerName;
    slots_[3].botname = "Klock";
    slots_[4].botname = "Kling";
    slots_[5].botname = "Klick";
    slots_[6].botname = "Krazy";
}

int SlotTable::admit()
{
    // Reuses the lowest free slot before growing: with slots 1..3 handed out and 2 freed, the next
    // is 2.
    for (int slot = 1; slot <= slotcount_; ++slot)
        if (slots_[std::size_t(slot)].conn == 0)
            return slot;
    if (slotcount_ < wire::kSlots)
        return ++slotcount_;
    return 0;
}

std::string SlotTable::displayName(int slot) const
{
    const Slot &s = (*this)[slot];
    return s.name.empty() ? s.botname : s.name;
}

}  // namespace host
