#pragma once
#include "wire/bones.h"
#include "wire/game.h"
#include "wire/messages.h"

#include <array>
#include <optional>
#include <vector>

namespace host {

// The table: four arms (1 up, 2 right, 3 down, 4 left), each with the spinner
// at position 0 and up to 25 bones outwards. The orientation of a bone says
// which of its numbers faces outwards; its meaning differs between arms 1/4
// and arms 2/3 because the player window draws them mirrored.
class Board {
public:
    struct Cell {
        int bone = 0;
        int orient = 0;
        bool operator==(const Cell &) const = default;
    };

    static bool validArm(int arm) { return arm >= 1 && arm <= wire::kArms; }

    // Empties positions 1..25 of every arm; the spinner stays.
    void clear();
    void setSpinner(int bone);
    int spinner() const { return arms_[0][0].bone; }

    const Cell &at(int arm, int pos) const { return arms_[arm - 1][pos]; }
    // First empty position 1..25 of the arm, 0 when the arm is full.
    int freePos(int arm) const { return free_[std::size_t(arm - 1)]; }
    // The number a bone must show to join the arm.
    int openEnd(int arm) const { return open_[std::size_t(arm - 1)]; }
    // Orientation the bone takes at the arm's end, or none when it does not
    // fit there (no match, full arm, no such arm).
    std::optional<int> orientationFor(int arm, int bone) const
    {
        if (!validArm(arm) || !wire::bones::isBone(bone) || freePos(arm) == 0)
            return std::nullopt;
        const int open = openEnd(arm);
        const bool top = open == wire::bones::gettopnum(bone), bottom = open == wire::bones::getbotnum(bone);
        if (!(top | bottom))
            return std::nullopt;
        // Bottom outwards on arms 1 and 4 is orientation 1, on arms 2 and 3 it
        // is 0; the bottom decides for a double.
        return int(bottom == upOrLeft(arm));
    }
    void put(int arm, int pos, int bone, int orient);

    // Every occupied position 1..25, arm by arm, outwards.
    std::vector<wire::msg::BoardCell> occupied() const;
    int placedCount() const;

    bool operator==(const Board &) const = default;

private:
    // Arms 1 and 4, as a bit test: arms and orientations vary from move to
    // move, so a branch here would often be guessed wrong.
    static bool upOrLeft(int arm) { return (0b1001u >> (unsigned(arm - 1) & 3u)) & 1u; }
    void updateOpenEnd(int arm);

    std::array<std::array<Cell, wire::kArmLength + 1>, wire::kArms> arms_{};
    // Each arm's first empty position and open end, kept so the computer's
    // search stays cheap.
    std::array<int, wire::kArms> free_{1, 1, 1, 1};
    std::array<int, wire::kArms> open_{};
};

}  // namespace host
