#include "deal/generator.h"

#include <algorithm>

namespace deal {

namespace {
constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Generator::Generator(const Seed &seed)
{
    for (std::size_t w = 0; w < s_.size(); ++w) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 8; ++b)
            word |= std::uint64_t(seed[8 * w + b]) << (8 * b);
        s_[w] = word;
    }
    if (std::all_of(s_.begin(), s_.end(), [](std::uint64_t w) { return w == 0; }))
        s_ = kZeroSeedState;
}

std::uint64_t Generator::next()
{
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t Generator::below(std::uint64_t n)
{
    // 2^64 mod n, computed in 64 bits: (2^64 - n) mod n.
    const std::uint64_t excess = (0 - n) % n;
    std::uint64_t x = next();
    // Accept x < 2^64 - excess; with no excess every x is accepted.
    while (excess != 0 && x >= 0 - excess)
        x = next();
    return x % n;
}

}  // namespace deal
