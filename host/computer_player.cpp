/*
 * Picks the computer's move by plain search: arms cyclically from startArm (3 tries 3, 4, 1, 2),
 * skipping full ones, and on each the hand positions in order; the first bone showing the open
 * number is placed, else it draws while allowed, else passes.
 */
#include "host/computer_player.h"

#include "wire/bones.h"

namespace host {

using namespace wire::bones;

ComputerMove chooseComputerMove(const Board &board, const Seat &seat, int startArm)
{
    for (int i = 0; i < Board::kArms; ++i) {
        const int arm = (startArm - 1 + i) % Board::kArms + 1;
        if (board.freePos(arm) == 0)
            continue;
        const int open = board.openEnd(arm);
        for (int pos = 1; pos <= Seat::kHandSize; ++pos) {
            const int bone = seat.hand[pos];
            if (bone != 0 && (gettopnum(bone) == open || getbotnum(bone) == open))
                return {ComputerMove::Place, pos, arm};
        }
    }
    return {seat.status == Seat::MayDraw ? ComputerMove::Draw : ComputerMove::Pass, 0, 0};
}

}  // namespace host
