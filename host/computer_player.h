#pragma once
#include "host/board.h"
#include "host/seat.h"
#include "wire/bones.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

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

namespace computer_detail {

// Hands and boards are random, so the search is done in registers, written
// out without loops, and without branches that would mostly be guessed wrong.

// The numbers each bone shows, as bits 0..6, by bone number modulo 32
// (hands hold 0..28); entry 0 is no bone.
inline constexpr auto kShows = [] {
    std::array<std::uint8_t, 32> shows{};
    for (int bone = 1; bone <= wire::bones::kBoneCount; ++bone)
        shows[std::size_t(bone)] = std::uint8_t((1u << wire::bones::gettopnum(bone))
                                                | (1u << wire::bones::getbotnum(bone)));
    return shows;
}();

constexpr std::uint64_t showsOf(int bone) { return kShows[unsigned(bone) % kShows.size()]; }

// Byte p - 1 holds the numbers the bone at hand position p shows.
template <std::size_t... P>
std::uint64_t handShows(const Seat &seat, std::index_sequence<P...>)
{
    return ((showsOf(seat.hand[P + 1]) << (8 * P)) | ...);
}

// Bit 0 of byte p - 1 tells whether the bone at hand position p fits the
// arm; none does on a full arm.
inline std::uint64_t fitting(const Board &board, std::uint64_t shows, int arm)
{
    const std::uint64_t lowBits = 0x0101010101010101u;
    return board.freePos(arm) != 0 ? (shows >> board.openEnd(arm)) & lowBits : 0;
}

// Bit a - 1 tells whether some bone fits arm a.
template <std::size_t... A>
unsigned armsWithFit(const Board &board, std::uint64_t shows, std::index_sequence<A...>)
{
    return ((unsigned(fitting(board, shows, int(A) + 1) != 0) << A) | ...);
}

}  // namespace computer_detail

// Inline: a move returned from another unit goes through memory in a way
// that stalls the processor longer than the search takes.
inline ComputerMove chooseComputerMove(const Board &board, const Seat &seat, int startArm)
{
    using namespace computer_detail;
    const std::uint64_t shows = handShows(seat, std::make_index_sequence<wire::kHandSize>());
    const unsigned fits = armsWithFit(board, shows, std::make_index_sequence<wire::kArms>());
    if (fits == 0)
        return {seat.status == Seat::MayDraw ? ComputerMove::Draw : ComputerMove::Pass, 0, 0};
    // The first arm with a fit, counting cyclically from startArm, and on it
    // the first hand position that fits.
    const int from = startArm - 1;
    const unsigned all = (1u << wire::kArms) - 1;
    const unsigned turned = ((fits >> from) | (fits << (wire::kArms - from))) & all;
    const int arm = (from + std::countr_zero(turned)) % wire::kArms + 1;
    return {ComputerMove::Place, std::countr_zero(fitting(board, shows, arm)) / 8 + 1, arm};
}

}  // namespace host
