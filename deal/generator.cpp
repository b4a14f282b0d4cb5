/*
 * Loads the seed's 32 bytes into the four state words as little-endian words. Little-endian hosts
 * copy the bytes directly; others build each word byte by byte, so every host gets the same state.
 */
#include "deal/generator.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace deal {

Generator::Generator(const Seed &seed)
{
    static_assert(sizeof s_ == sizeof seed);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(s_.data(), seed.data(), sizeof s_);
    } else {
        for (std::size_t w = 0; w < s_.size(); ++w) {
            std::uint64_t word = 0;
            for (std::size_t b = 0; b < 8; ++b)
                word |= std::uint64_t(seed[8 * w + b]) << (8 * b);
            s_[w] = word;
        }
    }
    // An all-zero state would only ever give zeros.
    if (std::all_of(s_.begin(), s_.end(), [](std::uint64_t w) { return w == 0; }))
        s_ = kZeroSeedState;
}

}  // namespace deal
