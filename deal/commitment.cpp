/*
 * Converts between bytes and lowercase hex, and makes a seed's commitment as the hex of its
 * SHA-256 digest.
 */
#include "deal/commitment.h"

#include "deal/sha256.h"

namespace deal {

namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

}  // namespace

std::string hexOf(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(2 * bytes.size());
    for (const std::uint8_t b : bytes) {
        // High nibble first: 0xA7 becomes "a7".
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

std::optional<Seed> seedFromHex(std::string_view hex)
{
    if (hex.size() != kHexDigits)
        return std::nullopt;
    Seed seed{};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        // Only lowercase digits are found, so uppercase hex is refused.
        const std::size_t digit = kDigits.find(hex[i]);
        if (digit == std::string_view::npos)
            return std::nullopt;
        // An even digit lands in the high nibble once the odd one shifts it up: "a7" gives 0xA7.
        seed[i / 2] = std::uint8_t(seed[i / 2] << 4 | digit);
    }
    return seed;
}

std::string commitmentOf(const Seed &seed) { return hexOf(sha256(seed)); }

}  // namespace deal
