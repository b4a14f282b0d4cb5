#pragma once
#include "host/board.h"
#include "host/seat.h"

#include <algorithm>
#include <span>

namespace host {

// A move as everyone at the table learns of it. A placement names its hand
// position in its announcement; which bone a draw took is not told.
struct PublicMove {
    enum Kind { Place, Draw, Pass };
    int seat = 0;
    Kind kind = Pass;
    int handpos = 0;  // placements only
    int bone = 0;
    int arm = 0;

    bool operator==(const PublicMove &) const = default;
};

// What one seat may know of the round: its own hand and turn state, the
// table, what is told of the other seat (bones in hand, whether it is
// blocked), the boneyard's size and this round's moves. The host builds it
// for the seat the computer plays, and the computer chooses from it alone,
// so no choice can depend on the stock or on the other hand.
struct SeatView {
    // The seat's and the table's state are the match's own, not copies: a
    // view is valid until the next move.
    int seat = 0;
    const Seat &own;
    const Board &board;
    int otherCount = 0;
    bool otherPassed = false;
    int boneyard = 0;
    // This round's, oldest first, as the match records them.
    std::span<const PublicMove> moves;

    int other() const { return seat % 2 + 1; }
    bool operator==(const SeatView &o) const
    {
        return seat == o.seat && own == o.own && board == o.board && otherCount == o.otherCount
               && otherPassed == o.otherPassed && boneyard == o.boneyard && std::ranges::equal(moves, o.moves);
    }
};

}  // namespace host
