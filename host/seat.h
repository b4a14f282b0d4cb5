#pragma once
#include <array>

namespace host {

// One of the two seats at the table.
struct Seat {
    static constexpr int kHandSize = 7;
    // Turn state: may draw, has drawn this turn, cannot draw.
    enum class Status { MayDraw = 0, HasDrawn = 1, CannotDraw = 2 };
    using enum Status;

    std::array<int, kHandSize + 1> hand{};  // positions 1..7, 0 = empty
    int score = 0;
    bool passed = false;  // last action this round was a forced pass
    int roundpips = 0;
    Status status = MayDraw;

    static bool validPos(int pos) { return pos >= 1 && pos <= kHandSize; }
    int count() const;
    // First empty hand position, 0 when the hand is full.
    int firstEmpty() const;
    int pips() const;
    void clearHand() { hand.fill(0); }

    bool operator==(const Seat &) const = default;
};

}  // namespace host
