#include "host/stock.h"

namespace host {

deal::Seed drawSeed(Rng &rng)
{
    deal::Seed seed;
    for (std::size_t i = 0; i < seed.size(); i += 4) {
        const std::uint32_t word = rng();
        for (std::size_t b = 0; b < 4; ++b)
            seed[i + b] = std::uint8_t(word >> (8 * b));
    }
    return seed;
}

void Stock::refill(const Order &order)
{
    slots_ = order;
    dealt_ = 0;
}

int Stock::take()
{
    const int bone = slots_[std::size_t(dealt_)];
    slots_[std::size_t(dealt_)] = 0;
    ++dealt_;
    return bone;
}

}  // namespace host
