#pragma once
// SHA-256 as FIPS 180-4 defines it, written here so that the deal's
// commitment needs no library beyond the standard one.
#include <array>
#include <cstdint>
#include <span>

namespace deal {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(std::span<const std::uint8_t> data);

}  // namespace deal
