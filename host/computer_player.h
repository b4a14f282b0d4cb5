#pragma once
#include "host/board.h"
#include "host/seat.h"

namespace host {

// The computer's choice for a seat on turn: the first hand bone (in hand
// order) that fits an arm, trying the arms cyclically from startArm; with no
// fit it draws if it still may, else passes.
struct ComputerMove {
    enum Kind { Place, Draw, Pass };
    Kind kind = Pass;
    int handpos = 0;
    int arm = 0;
};

ComputerMove chooseComputerMove(const Board &board, const Seat &seat, int startArm);

}  // namespace host
