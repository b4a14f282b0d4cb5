#pragma once
#include "wire/game.h"

#include <array>

namespace table {

// Which arms a bone can go on, as the window works it out from what it has
// drawn. The host decides; this only tells the player where to look.
namespace openends {

// The outermost bone of an arm as drawn: pos 0 when the arm is still empty.
struct ArmEnd {
    int pos = 0;
    int bone = 0;
    int orientation = 0;
};
using Ends = std::array<ArmEnd, wire::kArms>;

// The pips an arm leaves open: its end bone's outer half, the spinner's for
// an empty arm; kClosed for a full arm or a board without a spinner.
inline constexpr int kClosed = -1;
int openPips(int arm, const ArmEnd &end, int spinnerbone);
// For each arm 1..4 (index 0..3): whether bone matches its open pips.
std::array<bool, wire::kArms> accepting(int bone, int spinnerbone, const Ends &ends);

}  // namespace openends

}  // namespace table
