#pragma once
// The deal's random numbers, fixed bit for bit so that anyone can reproduce
// them from the seed:
//
// Generator: xoshiro256** (Blackman and Vigna). Its state is four unsigned
// 64-bit words s0..s3, read from the 32 seed bytes as little-endian words:
// s0 from bytes 0..7 (byte 0 the lowest), s1 from bytes 8..15, s2 from
// 16..23, s3 from 24..31. An all-zero seed (whose state would only ever give
// zeros) is replaced by the state kZeroSeedState below. Each draw, all
// arithmetic modulo 2^64, rotl(x, k) rotating x left by k bits:
//     result = rotl(s1 * 5, 7) * 9
//     t = s1 << 17
//     s2 ^= s0;  s3 ^= s1;  s1 ^= s2;  s0 ^= s3;  s2 ^= t;  s3 = rotl(s3, 45)
//     return result
//
// below(n), a uniform number in [0, n) for n >= 1, by rejection: draw x
// until x < 2^64 - (2^64 mod n), then return x mod n. (When n divides 2^64
// every x is taken.)
#include <array>
#include <cstdint>

namespace deal {

using Seed = std::array<std::uint8_t, 32>;

// The state used in place of an all-zero seed: the first four outputs of
// splitmix64 started from 0.
inline constexpr std::array<std::uint64_t, 4> kZeroSeedState{0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull,
                                                             0x06C45D188009454Full, 0xF88BB8A8724C81ECull};

class Generator {
public:
    explicit Generator(const Seed &seed);

    std::uint64_t next()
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

    // Uniform in [0, n); n must be at least 1. Written here so that a call
    // with a constant n costs no division.
    std::uint64_t below(std::uint64_t n)
    {
        // 2^64 mod n, in 64 bits: (2^64 - n) mod n.
        const std::uint64_t excess = (0 - n) % n;
        std::uint64_t x = next();
        // Accept x < 2^64 - excess; with no excess every x is accepted.
        while (excess != 0 && x >= 0 - excess)
            x = next();
        return x % n;
    }

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> s_;
};

}  // namespace deal
