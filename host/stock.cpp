#include "host/stock.h"

#include <utility>

namespace host {

using namespace wire::bones;

void Stock::shuffle(Rng &rng)
{
    // Every order equally likely, as if each bone went to a random free
    // position, but without redrawing for taken positions.
    for (int i = 0; i < kBoneCount; ++i)
        slots_[std::size_t(i)] = i + 1;
    for (int i = kBoneCount - 1; i > 0; --i)
        std::swap(slots_[std::size_t(i)], slots_[std::size_t(randomBelow(rng, i + 1))]);
    dealt_ = 0;
}

int Stock::take()
{
    const int bone = slots_[dealt_];
    slots_[dealt_] = 0;
    ++dealt_;
    return bone;
}

}  // namespace host
