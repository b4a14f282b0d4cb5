/*
 * Keeps each arm's first empty position and open number in step with its cells: every change ends
 * with updateOpenEnd, which reads the cell just inside the arm's first empty position.
 */
#include "host/board.h"

#include "wire/bones.h"

#include <algorithm>

namespace host {

using namespace wire::bones;

void Board::clear()
{
    for (auto &arm : arms_)
        std::fill(arm.begin() + 1, arm.end(), Cell{});
    free_.fill(1);
    for (int arm = 1; arm <= wire::kArms; ++arm)
        updateOpenEnd(arm);
}

void Board::setSpinner(int bone)
{
    for (auto &arm : arms_)
        arm[0] = {bone, 0};
    for (int arm = 1; arm <= wire::kArms; ++arm)
        updateOpenEnd(arm);
}

void Board::put(int arm, int pos, int bone, int orient)
{
    arms_[std::size_t(arm - 1)][std::size_t(pos)] = {bone, orient};
    // Positions below the first empty one are all taken, so only a bone put
    // there, or a position emptied below it, moves it.
    int &free = free_[std::size_t(arm - 1)];
    // Example: with first empty 3, emptying 1 makes it 1, emptying 5 leaves it 3; on a full arm
    // (0) any emptied position becomes it.
    if (bone == 0 && (free == 0 || pos < free)) {
        free = pos;
    } else if (bone != 0 && pos == free) {
        // Filling the first empty position: scan outward for the next empty one, leaving 0 when
        // none is left.
        free = 0;
        for (int p = pos + 1; p <= wire::kArmLength && free == 0; ++p)
            if (at(arm, p).bone == 0)
                free = p;
    }
    updateOpenEnd(arm);
}

void Board::updateOpenEnd(int arm)
{
    const int free = freePos(arm);
    // An empty arm reads the spinner at position 0, a full arm its last position.
    const Cell &prev = at(arm, free == 0 ? wire::kArmLength : free - 1);
    // Orientation 0 leaves the bottom number open on arms 1 and 4 and the top on arms 2 and 3;
    // orientation 1 the reverse.
    const bool bottomOut = (prev.orient == 0) == upOrLeft(arm);
    const int top = gettopnum(prev.bone), bottom = getbotnum(prev.bone);
    open_[std::size_t(arm - 1)] = bottomOut ? bottom : top;
}

std::vector<wire::msg::BoardCell> Board::occupied() const
{
    std::vector<wire::msg::BoardCell> out;
    for (int arm = 1; arm <= wire::kArms; ++arm)
        for (int pos = 1; pos <= wire::kArmLength; ++pos)
            if (const Cell &c = at(arm, pos); c.bone != 0)
                out.push_back({arm, pos, c.bone, c.orient});
    return out;
}

int Board::placedCount() const
{
    int n = 0;
    for (int arm = 1; arm <= wire::kArms; ++arm)
        for (int pos = 1; pos <= wire::kArmLength; ++pos)
            n += at(arm, pos).bone != 0;
    return n;
}

}  // namespace host
