#pragma once
#include "wire/game.h"

#include <QString>

#include <array>
#include <vector>

namespace table {

// One seat's part in a round's end.
struct SeatResult {
    QString name;
    int pips = 0;           // what the round added
    int score = 0;          // the game score after it
    std::vector<int> left;  // the bones left in the hand
};

// One line that says how the round ended and what each seat took on:
// "Ann went out. Points: Ann +0 (total 12), Bob +9 (total 30)". The seat
// that went out is the one whose hand is empty: the host's round winner
// (roundwinner, with reason 2 = a seat went out) may be a seat left holding
// only the 0-0, which the line then tells: "Bob held only the 0-0."
QString roundSummary(int reason, int roundwinner, const std::array<SeatResult, wire::kSeats> &seats);

}  // namespace table
