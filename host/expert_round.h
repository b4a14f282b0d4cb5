#pragma once
#include "host/seat.h"
#include "host/seat_view.h"
#include "wire/bones.h"
#include "wire/game.h"

#include <array>
#include <cstdint>

namespace host {

// A round played fast for the Expert's look-ahead, under the host's rules:
// hands as bit sets, each arm as its open number, the boneyard as the order
// its bones will come out in. Side 0 is the seat deciding, side 1 the other.
class ExpertRound {
public:
    using Bones = std::uint32_t;  // bit b - 1 stands for bone b
    static constexpr Bones bit(int bone) { return Bones(1) << (bone - 1); }
    using Yard = std::array<std::int8_t, wire::bones::kBoneCount>;
    // The bones that show the number on either half.
    static Bones showing(int number);

    // The position the view shows, with the deciding seat on turn; the other
    // hand and the boneyard stay empty until deal() puts a guess there.
    explicit ExpertRound(const SeatView &view);
    void deal(Bones otherHand, const Yard &yard, int yardSize);

    bool over() const { return over_; }
    // The side on turn, 0 or 1.
    int turn() const { return turn_; }
    // The round's margin for side 0 so far: the other side's pips minus its own.
    int margin() const;
    // Bones of the side on turn that fit some arm.
    Bones playable() const;
    // A bone of the side on turn onto an arm it fits.
    void place(int bone, int arm);
    // As on the host: a draw that cannot draw is a pass, and a pass that
    // could still draw is a draw.
    void draw();
    void pass();
    // Plays both sides to the round's end, each laying its heaviest fitting
    // bone, else drawing once a turn, else passing; returns margin().
    int playOut();

private:
    static constexpr int kClosed = -1;  // a full arm takes nothing more

    bool canDraw() const;
    void nextTurn();
    void endTurnPassing();
    int armFor(int bone) const;
    static int pips(Bones bones);

    std::array<Bones, wire::kSeats> hands_{};
    std::array<int, wire::kArms> ends_{};
    std::array<int, wire::kArms> room_{};  // places left on each arm
    Yard yard_{};
    int yardNext_ = 0;
    int yardSize_ = 0;
    int turn_ = 0;
    Seat::Status status_ = Seat::MayDraw;
    std::array<bool, wire::kSeats> passed_{};
    bool over_ = false;
};

}  // namespace host
