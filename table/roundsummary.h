#pragma once
#include <QString>

#include <array>

namespace table {

// One seat's part in a round's end.
struct SeatResult {
    QString name;
    int pips = 0;   // what the round added
    int score = 0;  // the game score after it
};

// One line that says how the round ended and what each seat took on:
// "Ann went out. Points: Ann +0 (total 12), Bob +9 (total 30)". reason and
// roundwinner are as the host sends them (2 = a seat went out).
QString roundSummary(int reason, int roundwinner, const std::array<SeatResult, 2> &seats);

}  // namespace table
