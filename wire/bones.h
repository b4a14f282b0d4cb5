#pragma once
// Bone numbers 1..28 of a double-six set: top (smaller pips) is the outer
// loop, so 1..7 are 0-0..0-6, 8..13 are 1-1..1-6, .., 28 is 6-6. 0 = no bone.
#include <array>
#include <cstddef>

namespace wire {

// Shared by the host and the player window: both decode the same numbers.
namespace bones {

inline constexpr int kBoneCount = 28;
inline constexpr std::array<int, 7> kDoubles{1, 8, 14, 19, 23, 26, 28};

namespace detail {
struct Pips {
    std::array<int, kBoneCount + 1> top{}, bottom{};
};
constexpr Pips makePips()
{
    Pips p;
    int bone = 1;
    for (int t = 0; t <= 6; ++t)
        for (int b = t; b <= 6; ++b, ++bone) {
            p.top[std::size_t(bone)] = t;
            p.bottom[std::size_t(bone)] = b;
        }
    return p;
}
inline constexpr Pips kPips = makePips();
}  // namespace detail

inline constexpr bool isBone(int bone) { return bone >= 1 && bone <= kBoneCount; }
// Pip values of a bone 1..28; 0 for anything else so a bad number never
// reads outside the table.
inline constexpr int gettopnum(int bone) { return isBone(bone) ? detail::kPips.top[std::size_t(bone)] : 0; }
inline constexpr int getbotnum(int bone) { return isBone(bone) ? detail::kPips.bottom[std::size_t(bone)] : 0; }
inline constexpr int pipsOf(int bone) { return gettopnum(bone) + getbotnum(bone); }

}  // namespace bones

}  // namespace wire
