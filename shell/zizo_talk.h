#pragma once
#include <QString>

#include <optional>

namespace shell {

// The computer player's chatter: draw 0 is silence, 1..24 a remark.
namespace zizotalk {

inline constexpr int kDraws = 25;

// The full chat line for a draw, or nothing for silence or a draw out of range.
std::optional<QString> remark(int draw);

}  // namespace zizotalk

}  // namespace shell
