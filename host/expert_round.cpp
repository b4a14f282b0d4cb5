/*
 * Runs one guessed round to its end for the Expert's look-ahead, using bit sets, a compile-time
 * table of the bones showing each number, and a fixed heaviest-first order for play-outs. A round
 * is built from a view, given its hidden bones by deal(), then advanced by place, draw and pass,
 * or run out by playOut. The turn changes only through nextTurn, which also decides whether the
 * new side may draw.
 */
#include "host/expert_round.h"

#include <algorithm>
#include <bit>

namespace host {

using namespace wire::bones;

namespace {

using Bones = ExpertRound::Bones;

constexpr int kNumbers = 7;  // a half shows 0 to 6

constexpr std::array<Bones, kNumbers> makeShowing()
{
    std::array<Bones, kNumbers> showing{};
    for (int bone = 1; bone <= kBoneCount; ++bone) {
        // A double sets the same bit twice, so it sits in one number's set only.
        showing[std::size_t(gettopnum(bone))] |= ExpertRound::bit(bone);
        showing[std::size_t(getbotnum(bone))] |= ExpertRound::bit(bone);
    }
    return showing;
}
constexpr std::array<Bones, kNumbers> kShowing = makeShowing();

// Heaviest first; among equals a double first, as it fits fewer ends later.
constexpr std::array<int, kBoneCount> makeByWeight()
{
    std::array<int, kBoneCount> order{};
    for (int i = 0; i < kBoneCount; ++i)
        order[std::size_t(i)] = i + 1;
    std::sort(order.begin(), order.end(), [](int a, int b) {
        const bool doubleA = gettopnum(a) == getbotnum(a), doubleB = gettopnum(b) == getbotnum(b);
        // Order: more pips first, then a double, then the higher bone number, so no two bones tie.
        return pipsOf(a) != pipsOf(b) ? pipsOf(a) > pipsOf(b) : doubleA != doubleB ? doubleA : a > b;
    });
    return order;
}
constexpr std::array<int, kBoneCount> kByWeight = makeByWeight();

}  // namespace

Bones ExpertRound::showing(int number) { return kShowing[std::size_t(number)]; }

ExpertRound::ExpertRound(const SeatView &view)
{
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        if (isBone(view.own.hand[std::size_t(pos)]))
            hands_[0] |= bit(view.own.hand[std::size_t(pos)]);
    for (int arm = 1; arm <= wire::kArms; ++arm) {
        const int free = view.board.freePos(arm);
        ends_[std::size_t(arm - 1)] = free == 0 ? kClosed : view.board.openEnd(arm);
        // Places left run from the first empty position to the last: on an arm of 25 positions
        // whose first empty is 24, two are left.
        room_[std::size_t(arm - 1)] = free == 0 ? 0 : wire::kArmLength - free + 1;
    }
    status_ = view.own.status;
    passed_ = {view.own.passed, view.otherPassed};
}

void ExpertRound::deal(Bones otherHand, const Yard &yard, int yardSize)
{
    hands_[1] = otherHand;
    yard_ = yard;
    yardNext_ = 0;
    yardSize_ = yardSize;
}

Bones ExpertRound::playable() const
{
    Bones fits = 0;
    for (const int end : ends_)
        if (end != kClosed)
            fits |= showing(end);
    return hands_[std::size_t(turn_)] & fits;
}

int ExpertRound::armFor(int bone) const
{
    // The lowest-numbered arm whose open number matches either half; a closed end (-1) matches no
    // number.
    for (int arm = 0; arm < wire::kArms; ++arm)
        if (ends_[std::size_t(arm)] == gettopnum(bone) || ends_[std::size_t(arm)] == getbotnum(bone))
            return arm + 1;
    return 0;
}

void ExpertRound::place(int bone, int arm)
{
    Bones &hand = hands_[std::size_t(turn_)];
    hand &= ~bit(bone);
    int &end = ends_[std::size_t(arm - 1)];
    // The half that did not match becomes the open number; a double leaves it unchanged.
    end = end == gettopnum(bone) ? getbotnum(bone) : gettopnum(bone);
    if (--room_[std::size_t(arm - 1)] == 0)
        end = kClosed;
    passed_[std::size_t(turn_)] = false;
    // An emptied hand ends the round with the turn left on the side that went out.
    if (hand == 0)
        over_ = true;
    else
        nextTurn();
}

bool ExpertRound::canDraw() const
{
    return std::popcount(hands_[std::size_t(turn_)]) < wire::kHandSize && yardNext_ < yardSize_;
}

void ExpertRound::draw()
{
    if (!canDraw()) {
        endTurnPassing();
        return;
    }
    hands_[std::size_t(turn_)] |= bit(yard_[std::size_t(yardNext_++)]);
    // The drawing side keeps the turn; with HasDrawn, a later pass ends it without marking the
    // side as passed.
    status_ = Seat::HasDrawn;
}

void ExpertRound::pass()
{
    if (status_ == Seat::MayDraw)
        draw();
    else
        endTurnPassing();
}

void ExpertRound::endTurnPassing()
{
    // Only a pass when drawing was impossible marks the side; once both sides are marked, with no
    // placement since to clear a mark, the round ends.
    if (status_ == Seat::CannotDraw)
        passed_[std::size_t(turn_)] = true;
    if (passed_[0] && passed_[1])
        over_ = true;
    else
        nextTurn();
}

void ExpertRound::nextTurn()
{
    turn_ ^= 1;
    status_ = canDraw() ? Seat::MayDraw : Seat::CannotDraw;
}

int ExpertRound::pips(Bones bones)
{
    int sum = 0;
    // The lowest set bit's index plus one is the bone: bits 0b101 stand for bones 1 and 3.
    for (; bones != 0; bones &= bones - 1)
        sum += pipsOf(std::countr_zero(bones) + 1);
    return sum;
}

int ExpertRound::playOut()
{
    while (!over_) {
        if (const Bones fits = playable()) {
            const int bone = *std::find_if(kByWeight.begin(), kByWeight.end(),
                                           [fits](int b) { return (fits & bit(b)) != 0; });
            place(bone, armFor(bone));
        } else if (status_ == Seat::MayDraw) {
            draw();
        } else {
            pass();
        }
    }
    return margin();
}

// Positive when side 0 is left with fewer pips than the other side.
int ExpertRound::margin() const { return pips(hands_[1]) - pips(hands_[0]); }

}  // namespace host
