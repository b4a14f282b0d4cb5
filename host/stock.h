#pragma once
#include "wire/bones.h"

#include <array>

namespace host {

// The round's 28 bones in their dealt order; dealing and drawing take them
// from the front.
class Stock {
public:
    using Order = std::array<int, wire::bones::kBoneCount>;
    void refill(const Order &order);
    // The next bone; the caller checks empty() first.
    int take()
    {
        const int bone = slots_[std::size_t(dealt_)];
        slots_[std::size_t(dealt_)] = 0;
        ++dealt_;
        return bone;
    }
    bool empty() const { return dealt_ >= wire::bones::kBoneCount; }
    int dealt() const { return dealt_; }
    // Bones not yet dealt or drawn.
    int boneyard() const { return wire::bones::kBoneCount - dealt_; }
    // Bone at stock position 1..28 (0 once taken).
    int at(int pos) const { return slots_[pos - 1]; }

private:
    Order slots_{};
    int dealt_ = 0;
};

}  // namespace host
