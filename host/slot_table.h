#pragma once
#include "wire/game.h"

#include <array>
#include <cstdint>
#include <string>

namespace host {

using ConnId = std::uint64_t;

// One record per connection slot: 1..9; slots 1 and 2 are the seats, 3..9
// watchers. Slot 1 is the host's own player, whose window connects first.
struct Slot {
    std::string name;        // empty until a login
    bool connected = false;  // logged in: plays the seat, hears what goes to all
    ConnId conn = 0;         // the connection holding the slot, logged in or not; 0: free
    bool watching = false;   // the computer plays this seat although connected
    std::string botname;
};

class SlotTable {
public:
    SlotTable();
    // The slot for a new connection: the first free one up to the highest
    // ever used, else the next one; 0 when all nine are taken.
    int admit();
    int slotcount() const { return slotcount_; }
    Slot &operator[](int slot) { return slots_[std::size_t(slot)]; }
    const Slot &operator[](int slot) const { return slots_[std::size_t(slot)]; }
    std::string displayName(int slot) const;

private:
    std::array<Slot, wire::kSlots + 1> slots_;
    int slotcount_ = 0;  // highest slot ever handed out; never decreases
};

}  // namespace host
