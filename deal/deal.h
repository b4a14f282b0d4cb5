#pragma once
// One round's deal from a 32-byte seed. With the generator of
// deal/generator.h started from the seed:
//
// 1. The stock is the bones 1..28 in order, at positions 0..27.
// 2. Fisher-Yates from the last position down: for i = 27, 26, .., 1:
//    j = below(i + 1), then swap the bones at positions i and j.
// 3. The spinner is the double {1, 8, 14, 19, 23, 26, 28}[below(7)].
//
// Bones are numbered as everywhere in the game: top (smaller pips) is the
// outer loop, so 1..7 are 0-0..0-6, 8..13 are 1-1..1-6, .., 28 is 6-6. The
// host hands out the stock from position 0 on: seat 1 takes positions 0, 2,
// .., 12, seat 2 positions 1, 3, .., 13, draws take the rest in order.
#include "deal/generator.h"
#include "wire/bones.h"

namespace deal {

struct Deal {
    std::array<int, wire::bones::kBoneCount> stock{};
    int spinner = 0;
    bool operator==(const Deal &) const = default;
};

Deal dealFrom(const Seed &seed);

}  // namespace deal
