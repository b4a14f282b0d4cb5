/*
 * Runs one game between two seats. startgame and startround shuffle from a seed, deal and hand out
 * the turn through findplayer; moves come through placedomino, draw and pass, from clients via the
 * session or from the computer via play, and each moves the turn on, pauses before the next turn,
 * or ends the round. Two timers drive the rest: the pause timer resumes after a pass or a round
 * end according to purpose_, and the computer timer plays a seat the port reports as a computer.
 * Every message leaves through MatchPort.
 */
#include "host/match.h"

#include "deal/commitment.h"
#include "deal/deal.h"
#include "host/computer_player.h"
#include "host/expert_player.h"
#include "wire/messages.h"

#include <limits>
#include <utility>

namespace host {

using namespace wire::bones;
namespace to_window = wire::msg::to_window;

// Both timers call back into this object and are owned here, so they go with it.
Match::Match(MatchPort &port, core::Scheduler &scheduler, std::function<int()> botSpeed, Rng &rng,
             std::function<deal::Seed()> seeds)
    : port_(port), botSpeed_(std::move(botSpeed)), botLevel_([] { return wire::BotLevel::Classic; }), rng_(rng),
      seeds_(std::move(seeds)), pauseTimer_(scheduler.makeTimer([this] { pauseOver(); })),
      computerTimer_(scheduler.makeTimer([this] { computerTurnDue(); }))
{
}

Match::~Match() = default;

template <class Build>
void Match::broadcast(Build &&build)
{
    // The builder runs only when someone is connected, so no message is built for an empty table.
    if (port_.anyoneConnected())
        port_.toAll(build());
}

void Match::startgame(std::string_view name, int target)
{
    // Steps still pending from the previous game must not land in this one.
    pauseTimer_->stop();
    computerTimer_->stop();
    // With no purpose, a pauseOver that still arrives does nothing.
    purpose_ = Pause::None;
    // A round cut short by the new game is revealed as any other.
    reveal();
    state_.gameon = true;
    state_.turnOpen = false;
    state_.target = target;
    broadcast([&] { return wire::build(to_window::GameStarted{std::string(name), std::to_string(target)}); });
    for (int s = 1; s <= wire::kSeats; ++s) {
        Seat &seat = state_.seats[s];
        seat.score = 0;
        seat.passed = false;
        seat.roundpips = 0;
    }
    // findplayer advances it, so either seat may start.
    state_.current = randomBelow(rng_, 2);
    shufflebones();
    dealbones();
    findplayer();
}

void Match::startround()
{
    // A game that has reached its target ends here without another deal; a tie at or above the
    // target plays another round.
    if (checkforwin())
        return;
    for (int s = 1; s <= wire::kSeats; ++s) {
        state_.seats[s].passed = false;
        state_.seats[s].roundpips = 0;
    }
    shufflebones();
    dealbones();
    findplayer();
}

void Match::shufflebones()
{
    // The seed names the whole deal, the spinner included; everyone is
    // promised it before the first bone is dealt.
    const deal::Seed seed = seeds_();
    // The seed is kept until reveal, so its commitment can be sent now and the seed itself after
    // the round.
    unrevealed_ = seed;
    broadcast([&] { return promiseMessage(); });
    // Spinner and stock both come from the seed alone, so the deal can be checked against the
    // revealed seed.
    const deal::Deal round = deal::dealFrom(seed);
    state_.board.clear();
    state_.board.setSpinner(round.spinner);
    state_.stock.refill(round.stock);
}

void Match::dealbones()
{
    for (int s = 1; s <= wire::kSeats; ++s)
        state_.seats[s].clearHand();
    state_.moves.clear();
    // Bones are dealt one to each seat in turn, kHandSize times, into positions 1 upward.
    for (int k = 1; k <= wire::kHandSize; ++k)
        for (int s = 1; s <= wire::kSeats; ++s)
            state_.seats[s].hand[k] = state_.stock.take();
    // Each connected seat receives only its own hand; the spinner goes to everyone.
    for (int s = 1; s <= wire::kSeats; ++s)
        if (port_.isConnected(s))
            if (const std::string hand = handMessage(s); !hand.empty())
                port_.toSlot(s, hand);
    broadcast([&] { return wire::build(to_window::Spinner{state_.board.spinner()}); });
}

void Match::findplayer()
{
    // Advances in a cycle: with two seats, 0 or 2 gives 1 and 1 gives 2.
    state_.current = state_.current % wire::kSeats + 1;
    state_.turnOpen = true;
    // The status is fixed at the start of the turn and decides in passAfterDraw whether a pass
    // becomes a draw or counts as passed.
    state_.seats[state_.current].status = cannotDraw(state_.current) ? Seat::CannotDraw : Seat::MayDraw;
    broadcast([&] { return turnNotice(); });
    // A computer seat moves when the computer timer fires, after the delay botSpeed returns.
    if (port_.isComputer(state_.current))
        armComputer();
}

std::string Match::handMessage(int s) const
{
    const Seat &seat = state_.seats[s];
    std::vector<wire::msg::Pair> hand;
    // Position 0 is unused and bone 0 marks an empty position; only filled positions are listed.
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        if (seat.hand[pos] != 0)
            hand.emplace_back(pos, seat.hand[pos]);
    return hand.empty() ? std::string() : wire::build(to_window::HandDealt{s, hand});
}

std::string Match::promiseMessage() const
{
    // The message carries the commitment, not the seed.
    return unrevealed_ ? wire::build(to_window::DealCommitted{deal::commitmentOf(*unrevealed_)}) : std::string();
}

void Match::reveal()
{
    if (!unrevealed_)
        return;
    // exchange clears the seed, so a second reveal sends nothing.
    const deal::Seed seed = *std::exchange(unrevealed_, std::nullopt);
    broadcast([&] { return wire::build(to_window::DealRevealed{deal::hexOf(seed)}); });
}

void Match::abandon()
{
    pauseTimer_->stop();
    computerTimer_->stop();
    purpose_ = Pause::None;
    state_.gameon = false;
    state_.turnOpen = false;
    reveal();
}

std::string Match::turnNotice() const
{
    const int s = state_.current;
    return wire::build(to_window::NextTurn{s, state_.seats[s].count(), cannotDraw(s), state_.stock.boneyard()});
}

void Match::placedomino(int s, int handpos, int arm)
{
    if (!onTurn(s))
        return;
    Seat &seat = state_.seats[s];
    // An out-of-range position is looked up as bone 0; when the board gives no orientation, only
    // the mover is told and the turn stays open.
    const int bone = Seat::validPos(handpos) ? seat.hand[handpos] : 0;
    const auto orient = state_.board.orientationFor(arm, bone);
    if (!orient) {
        port_.toSlot(s, wire::build(to_window::PlaceRefused{s}));
        return;
    }
    const int pos = state_.board.freePos(arm);
    state_.board.put(arm, pos, bone, *orient);
    seat.hand[handpos] = 0;
    // Placing clears the passed flag, so a blocked round needs both seats to pass with no
    // placement between.
    seat.passed = false;
    state_.moves.push_back({s, PublicMove::Place, handpos, bone, arm});
    const int count = seat.count();
    broadcast([&] { return wire::build(to_window::Placed{s, count, handpos, bone, arm, pos, *orient}); });
    // Emptying the hand ends the round at once; otherwise the turn moves on with no pause.
    if (count > 0)
        findplayer();
    else
        endround(wire::RoundEnd::WentOut);
}

void Match::draw(int s)
{
    if (!onTurn(s))
        return;
    if (cannotDraw(s)) {
        passAfterDraw(s, true);
        return;
    }
    Seat &seat = state_.seats[s];
    // The bone fills the first empty position; HasDrawn keeps a later pass on this turn from
    // becoming another draw.
    const int p = seat.firstEmpty();
    const int bone = state_.stock.take();
    seat.hand[p] = bone;
    seat.status = Seat::HasDrawn;
    state_.moves.push_back({s, PublicMove::Draw});
    // Only the drawer learns the bone; everyone sees the new count and boneyard.
    if (port_.isConnected(s))
        port_.toSlot(s, wire::build(to_window::BoneDrawn{s, p, bone}));
    broadcast([&] { return wire::build(to_window::DrawSeen{s, seat.count(), state_.stock.boneyard()}); });
    // The turn stays with the drawer, so a computer seat is armed to move again.
    if (port_.isComputer(s))
        armComputer();
}

void Match::pass(int s)
{
    if (!onTurn(s))
        return;
    passAfterDraw(s, false);
}

void Match::passAfterDraw(int s, bool fromDraw)
{
    Seat &seat = state_.seats[s];
    // A draw that could not draw is never turned back into a draw.
    if (seat.status == Seat::MayDraw && !fromDraw) {
        draw(s);
        return;
    }
    // Only a seat that could not draw counts as passed; a pass after a draw moves the turn without
    // counting towards a block.
    if (seat.status == Seat::CannotDraw)
        seat.passed = true;
    state_.moves.push_back({s, PublicMove::Pass});
    broadcast([&] { return wire::build(to_window::Passed{s}); });
    // The turn stays closed during the pause, so no move is taken until findplayer opens it again.
    state_.turnOpen = false;
    if (state_.seats[1].passed && state_.seats[2].passed)
        endround(wire::RoundEnd::Blocked);
    else
        pause(Pause::NextTurn, kPassPauseTicks);
}

void Match::endround(wire::RoundEnd reason)
{
    state_.turnOpen = false;
    Seat &one = state_.seats[1], &two = state_.seats[2];
    // Each seat scores the pips it still holds, so the lower score is ahead; a seat with none left
    // wins the round, 0 meaning neither. E.g. 0 and 12 pips: seat 1 wins and seat 2 gains 12.
    one.roundpips = one.pips();
    two.roundpips = two.pips();
    const int roundwinner = one.roundpips == 0 ? 1 : two.roundpips == 0 ? 2 : 0;
    one.score += one.roundpips;
    two.score += two.roundpips;
    broadcast([&] {
        std::vector<wire::msg::Pair> left;
        for (int s = 1; s <= wire::kSeats; ++s)
            for (int pos = 1; pos <= wire::kHandSize; ++pos)
                if (const int bone = state_.seats[s].hand[pos]; bone != 0)
                    left.emplace_back(s, bone);
        return wire::build(
            to_window::RoundScored{roundwinner, int(reason), one.score, one.roundpips, two.score, two.roundpips, left});
    });
    // The seed is revealed after the scores, then the pause leads to startround.
    reveal();
    pause(Pause::NextRound, kRoundPauseTicks);
}

bool Match::checkforwin()
{
    const Seat &one = state_.seats[1], &two = state_.seats[2];
    // The game ends once either score reaches the target and the lower score wins: target 100,
    // scores 104 and 87 give seat 2.
    if (one.score < state_.target && two.score < state_.target)
        return false;
    if (one.score == two.score)
        return false;
    const int winner = one.score < two.score ? 1 : 2;
    std::string names = port_.seatName(winner);
    for (int s = 1; s <= wire::kSeats; ++s)
        if (s != winner && state_.seats[s].score == state_.seats[winner].score)
            names += " and " + port_.seatName(s);
    broadcast([&] { return wire::build(to_window::GameWon{names}); });
    state_.gameon = false;
    state_.turnOpen = false;
    return true;
}

void Match::pause(Pause purpose, int ticks)
{
    // Nothing happens on the ticks in between, so one wait covers them all;
    // starting the timer restarts it.
    purpose_ = purpose;
    // With kTickMs at 1000, a round pause of 8 ticks waits 8000 ms.
    pauseTimer_->start(kTickMs * ticks);
}

void Match::pauseOver()
{
    pauseTimer_->stop();
    // The purpose is cleared before acting, since findplayer or startround may set a new pause.
    const Pause purpose = purpose_;
    purpose_ = Pause::None;
    if (purpose == Pause::NextTurn)
        findplayer();
    else if (purpose == Pause::NextRound)
        startround();
}

void Match::armComputer()
{
    // Starting the timer restarts it.
    computerTimer_->start(botSpeed_());
}

void Match::computerTurnDue()
{
    computerTimer_->stop();
    // The turn may have moved, or the seat stopped being a computer, since the timer was armed;
    // then nothing is played.
    if (onTurn(state_.current) && port_.isComputer(state_.current))
        computerplay(state_.current);
}

void Match::computerTakesOver(int seat)
{
    if (onTurn(seat))
        computerplay(seat);
}

void Match::setBotLevel(std::function<wire::BotLevel()> level) { botLevel_ = std::move(level); }

SeatView Match::viewOf(int s) const
{
    // The other seat is s % kSeats + 1; the view shows its count and passed flag but not its
    // bones.
    const Seat &other = state_.seats[s % wire::kSeats + 1];
    return {s, state_.seats[s], state_.board, other.count(), other.passed, state_.stock.boneyard(), state_.moves};
}

void Match::computerplay(int s)
{
    const SeatView view = viewOf(s);
    // Expert play gets a number drawn from rng_; classic play gets an arm from 1 to kArms drawn at
    // random.
    if (botLevel_() == wire::BotLevel::Expert) {
        play(s, chooseExpertMove(view, std::uint32_t(randomBelow(rng_, std::numeric_limits<int>::max()))));
        return;
    }
    play(s, chooseComputerMove(view.board, view.own, randomBelow(rng_, wire::kArms) + 1));
}

void Match::play(int s, const ComputerMove &move)
{
    // The move goes through the public handlers, which check the turn again and move it on as for
    // a client.
    switch (move.kind) {
    case ComputerMove::Place: placedomino(s, move.handpos, move.arm); break;
    case ComputerMove::Draw: draw(s); break;
    case ComputerMove::Pass: pass(s); break;
    }
}

}  // namespace host
