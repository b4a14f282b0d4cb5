/*
 * Builds the round-end line: seatOut picks the seat that went out, trusting the hands over the
 * host's winner, and roundSummary opens with that seat or a block, notes any other seat left
 * holding only the 0-0, then lists every seat's points.
 */
#include "table/round_summary.h"

#include "wire/bones.h"
#include "wire/game.h"

#include <QStringList>

namespace table {

namespace {

// The seat whose hand is empty; the host's word only when the hands do not tell.
int seatOut(int reason, int roundwinner, const std::array<SeatResult, wire::kSeats> &seats)
{
    if (reason != int(wire::RoundEnd::WentOut))
        return 0;
    const bool firstEmpty = seats[0].left.empty(), secondEmpty = seats[1].left.empty();
    // Exactly one empty hand decides it: seat 1 empty and seat 2 still holding bones gives 1,
    // whatever roundwinner says.
    if (firstEmpty != secondEmpty)
        return firstEmpty ? 1 : 2;
    return wire::isSeat(roundwinner) ? roundwinner : 0;
}

bool onlyDoubleBlank(const std::vector<int> &hand)
{
    return hand.size() == 1 && wire::bones::isBone(hand[0]) && wire::bones::pipsOf(hand[0]) == 0;
}

}  // namespace

QString roundSummary(int reason, int roundwinner, const std::array<SeatResult, wire::kSeats> &seats)
{
    const int out = seatOut(reason, roundwinner, seats);
    // out is 1-based, and 0 means the round was blocked.
    QStringList says{out ? seats[std::size_t(out - 1)].name + " went out." : QString("Blocked: no more moves.")};
    for (int n = 1; n <= wire::kSeats; ++n)
        if (n != out && onlyDoubleBlank(seats[std::size_t(n - 1)].left))
            says << seats[std::size_t(n - 1)].name + " held only the 0-0.";
    QStringList points;
    for (const SeatResult &s : seats)
        points << QString("%1 +%2 (total %3)").arg(s.name).arg(s.pips).arg(s.score);
    return says.join(' ') + " Points: " + points.join(", ");
}

}  // namespace table
