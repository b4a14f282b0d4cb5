#include "host/seat.h"

#include "wire/bones.h"

namespace host {

using namespace wire::bones;

int Seat::count() const
{
    int n = 0;
    for (int pos = 1; pos <= kHandSize; ++pos)
        n += hand[pos] != 0;
    return n;
}

int Seat::firstEmpty() const
{
    for (int pos = 1; pos <= kHandSize; ++pos)
        if (hand[pos] == 0)
            return pos;
    return 0;
}

int Seat::pips() const
{
    int sum = 0;
    for (int pos = 1; pos <= kHandSize; ++pos)
        sum += pipsOf(hand[pos]);
    return sum;
}

}  // namespace host
