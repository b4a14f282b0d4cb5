#pragma once
#include "wire/game.h"

#include <array>
#include <cstddef>
#include <utility>

namespace host {

// One of the two seats at the table. The game asks for a hand's count at
// every turn, so the small questions are answered here, inline.
struct Seat {
    // Turn state: may draw, has drawn this turn, cannot draw.
    enum class Status { MayDraw = 0, HasDrawn = 1, CannotDraw = 2 };
    using enum Status;

    std::array<int, wire::kHandSize + 1> hand{};  // positions 1..7, 0 = empty
    int score = 0;
    bool passed = false;  // last action this round was a forced pass
    int roundpips = 0;
    Status status = MayDraw;

    static bool validPos(int pos) { return pos >= 1 && pos <= wire::kHandSize; }
    int count() const { return countOf(std::make_index_sequence<wire::kHandSize>()); }
    // First empty hand position, 0 when the hand is full.
    int firstEmpty() const
    {
        for (int pos = 1; pos <= wire::kHandSize; ++pos)
            if (hand[std::size_t(pos)] == 0)
                return pos;
        return 0;
    }
    int pips() const;
    void clearHand() { hand.fill(0); }

    bool operator==(const Seat &) const = default;

private:
    // Written out without a loop, whose branches would cost more than the
    // count itself.
    template <std::size_t... I>
    int countOf(std::index_sequence<I...>) const
    {
        return ((hand[I + 1] != 0) + ...);
    }
};

}  // namespace host
