#pragma once
#include "deal/generator.h"
#include "wire/bones.h"

#include <array>
#include <random>

namespace host {

using Rng = std::mt19937;

// Uniform integer in [0, n).
inline int randomBelow(Rng &rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// A round's seed from the host's generator: eight draws of 32 bits, each
// written as four bytes, lowest first.
deal::Seed drawSeed(Rng &rng);

// The round's 28 bones in their dealt order; dealing and drawing take them
// from the front.
class Stock {
public:
    using Order = std::array<int, wire::bones::kBoneCount>;
    void refill(const Order &order);
    // The next bone; the caller checks empty() first.
    int take();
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
