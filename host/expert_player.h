#pragma once
#include "host/computer_player.h"
#include "host/seat_view.h"

#include <cstdint>

namespace host {

// Zizo playing to win. It counts the bones it has not seen, reads from the
// other seat's draws and passes which numbers that hand lacks, and plays
// each candidate move out against many guesses of the hidden bones that
// agree with all it saw, choosing the move that leaves it best off on
// average. Only legal moves are candidates; the same view and seed give the
// same move.
ComputerMove chooseExpertMove(const SeatView &view, std::uint32_t seed);

}  // namespace host
