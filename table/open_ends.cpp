#include "table/open_ends.h"

#include "table/board_geometry.h"
#include "wire/bones.h"

namespace table::openends {

using wire::bones::getbotnum;
using wire::bones::gettopnum;
using wire::bones::isBone;

int openPips(int arm, const ArmEnd &end, int spinnerbone)
{
    if (end.pos == 0)
        return isBone(spinnerbone) ? gettopnum(spinnerbone) : kClosed;
    if (end.pos >= wire::kArmLength || !isBone(end.bone))
        return kClosed;
    // On the arms going up and left orientation 1 leaves the top number
    // open, on those going right and down the bottom number.
    const bool upOrLeft = arm == 1 || arm == 4;
    const bool topOut = upOrLeft ? end.orientation == 1 : end.orientation == 0;
    return topOut ? gettopnum(end.bone) : getbotnum(end.bone);
}

std::array<bool, wire::kArms> accepting(int bone, int spinnerbone, const Ends &ends)
{
    std::array<bool, wire::kArms> out{};
    if (!isBone(bone))
        return out;
    for (int arm = 1; arm <= wire::kArms; ++arm) {
        const int open = openPips(arm, ends[std::size_t(arm - 1)], spinnerbone);
        out[std::size_t(arm - 1)] = open != kClosed && (gettopnum(bone) == open || getbotnum(bone) == open);
    }
    return out;
}

}  // namespace table::openends
