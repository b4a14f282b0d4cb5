#include "deal/deal.h"

#include <utility>

namespace deal {

using namespace wire::bones;

// The numbers the algorithm above names; a change here would change every deal.
static_assert(kBoneCount == 28);
static_assert(kDoubles == std::array<int, 7>{1, 8, 14, 19, 23, 26, 28});

Deal dealFrom(const Seed &seed)
{
    Generator gen(seed);
    Deal d;
    for (int i = 0; i < kBoneCount; ++i)
        d.stock[std::size_t(i)] = i + 1;
    for (std::size_t i = kBoneCount - 1; i > 0; --i)
        std::swap(d.stock[i], d.stock[gen.below(i + 1)]);
    d.spinner = kDoubles[gen.below(kDoubles.size())];
    return d;
}

}  // namespace deal
