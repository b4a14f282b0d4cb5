#include "host/board.h"

#include "wire/bones.h"

namespace host {

using namespace wire::bones;

namespace {
bool upOrLeft(int arm) { return arm == 1 || arm == 4; }
}  // namespace

void Board::clear()
{
    for (auto &arm : arms_)
        for (int pos = 1; pos <= kLength; ++pos)
            arm[std::size_t(pos)] = {};
    free_.fill(1);
}

void Board::setSpinner(int bone)
{
    for (auto &arm : arms_)
        arm[0] = {bone, 0};
}

void Board::put(int arm, int pos, int bone, int orient)
{
    arms_[std::size_t(arm - 1)][std::size_t(pos)] = {bone, orient};
    updateFree(arm);
}

void Board::updateFree(int arm)
{
    int &free = free_[std::size_t(arm - 1)];
    free = 0;
    for (int pos = 1; pos <= kLength && free == 0; ++pos)
        if (at(arm, pos).bone == 0)
            free = pos;
}

int Board::openEnd(int arm) const
{
    const int pos = freePos(arm);
    const Cell &prev = at(arm, pos == 0 ? kLength : pos - 1);
    const bool bottomOut = upOrLeft(arm) ? prev.orient == 0 : prev.orient == 1;
    return bottomOut ? getbotnum(prev.bone) : gettopnum(prev.bone);
}

std::optional<int> Board::orientationFor(int arm, int bone) const
{
    if (!validArm(arm) || !isBone(bone) || freePos(arm) == 0)
        return std::nullopt;
    const int open = openEnd(arm);
    // The bottom test comes second and so decides for a double.
    std::optional<int> orient;
    if (open == gettopnum(bone))
        orient = upOrLeft(arm) ? 0 : 1;
    if (open == getbotnum(bone))
        orient = upOrLeft(arm) ? 1 : 0;
    return orient;
}

std::vector<wire::msg::BoardCell> Board::occupied() const
{
    std::vector<wire::msg::BoardCell> out;
    for (int arm = 1; arm <= kArms; ++arm)
        for (int pos = 1; pos <= kLength; ++pos)
            if (const Cell &c = at(arm, pos); c.bone != 0)
                out.push_back({arm, pos, c.bone, c.orient});
    return out;
}

int Board::placedCount() const
{
    int n = 0;
    for (int arm = 1; arm <= kArms; ++arm)
        for (int pos = 1; pos <= kLength; ++pos)
            n += at(arm, pos).bone != 0;
    return n;
}

}  // namespace host
