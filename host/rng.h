#pragma once
#include "deal/generator.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace host {

// The host's own random numbers: the 32-bit Mersenne Twister, number for
// number std::mt19937 from the same seed, written out so that refilling its
// state takes no branches (a simulated game draws from it at every
// computer move, and half the branches in the library's refill are guessed
// wrong).
class Rng {
public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    explicit Rng(std::uint32_t seed);
    result_type operator()()
    {
        if (next_ == kWords)
            refill();
        std::uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }

private:
    static constexpr std::size_t kWords = 624;
    void refill();

    std::array<std::uint32_t, kWords> state_;
    std::size_t next_ = kWords;
};

// Uniform integer in [0, n), n >= 1, by Lemire's multiply-and-shift with
// rejection: the numbers std::uniform_int_distribution gives with the GNU
// library, without leaving them to whichever library builds it.
inline int randomBelow(Rng &rng, int n)
{
    const auto range = std::uint32_t(n);
    std::uint64_t product = std::uint64_t(rng()) * range;
    if (std::uint32_t(product) < range) {
        const std::uint32_t threshold = (0 - range) % range;
        while (std::uint32_t(product) < threshold)
            product = std::uint64_t(rng()) * range;
    }
    return int(product >> 32);
}

// A round's seed from the host's generator: eight draws of 32 bits, each
// written as four bytes, lowest first.
deal::Seed drawSeed(Rng &rng);

}  // namespace host
