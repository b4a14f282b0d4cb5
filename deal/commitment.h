#pragma once
// The host's promise about a round. Before the round's deal it sends the
// commitment, the SHA-256 of the seed's 32 bytes; once the round is over it
// reveals the seed. Both travel as 64 lowercase hex digits, the first two
// digits for the first byte. A seed that hashes to the commitment cannot be
// swapped for another after the deal.
#include "deal/generator.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace deal {

inline constexpr std::size_t kHexDigits = 64;

// Two lowercase hex digits per byte, in order.
std::string hexOf(std::span<const std::uint8_t> bytes);
// The seed written as 64 lowercase hex digits; nothing for any other text.
std::optional<Seed> seedFromHex(std::string_view hex);
// The hex SHA-256 of the seed's bytes.
std::string commitmentOf(const Seed &seed);

}  // namespace deal
