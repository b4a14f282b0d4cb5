/*
 * Totals pipsOf over every hand position 1..kHandSize, empty positions included.
 */
#include "host/seat.h"

#include "wire/bones.h"

namespace host {

using namespace wire::bones;

int Seat::pips() const
{
    int sum = 0;
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        sum += pipsOf(hand[pos]);
    return sum;
}

}  // namespace host
