/*
 * Seeds and refills the Mersenne Twister state that the header's inline draw reads, and turns
 * draws into a round seed.
 */
#include "host/rng.h"

namespace host {

Rng::Rng(std::uint32_t seed)
{
    state_[0] = seed;
    // Each word comes from the one before it, so the whole state follows from the single seed.
    for (std::size_t i = 1; i < kWords; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + std::uint32_t(i);
}

void Rng::refill()
{
    constexpr std::size_t kShift = 397;
    const auto mixed = [this](std::size_t i, std::size_t j, std::size_t k) {
        const std::uint32_t y = (state_[i] & 0x80000000u) | (state_[j] & 0x7FFFFFFFu);
        state_[i] = state_[k] ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
    };
    std::size_t i = 0;
    // The three loops split the wrap-around so no index needs a modulo: first the partner lies
    // ahead, then it wraps by subtracting kWords, and the last word pairs with word 0.
    for (; i < kWords - kShift; ++i)
        mixed(i, i + 1, i + kShift);
    for (; i < kWords - 1; ++i)
        mixed(i, i + 1, i + kShift - kWords);
    mixed(kWords - 1, 0, kShift - 1);
    // The next draw reads from word 0 again.
    next_ = 0;
}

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

}  // namespace host
