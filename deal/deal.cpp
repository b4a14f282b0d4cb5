#include "deal/deal.h"

#include <cstddef>
#include <utility>

namespace deal {

using namespace wire::bones;

// The numbers the algorithm above names; a change here would change every deal.
static_assert(kBoneCount == 28);
static_assert(kDoubles == std::array<int, 7>{1, 8, 14, 19, 23, 26, 28});

namespace {

constexpr std::size_t kLast = kBoneCount - 1;

// Fisher-Yates for i = 27 .. 1, written out so that every bound is a
// constant and below() divides by none.
template <std::size_t... I>
void shuffle(Generator &gen, std::array<int, kBoneCount> &stock, std::index_sequence<I...>)
{
    (std::swap(stock[kLast - I], stock[gen.below(kLast - I + 1)]), ...);
}

}  // namespace

Deal dealFrom(const Seed &seed)
{
    Generator gen(seed);
    Deal d;
    for (int i = 0; i < kBoneCount; ++i)
        d.stock[std::size_t(i)] = i + 1;
    shuffle(gen, d.stock, std::make_index_sequence<kLast>());
    d.spinner = kDoubles[gen.below(kDoubles.size())];
    return d;
}

}  // namespace deal
