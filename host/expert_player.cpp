#include "host/expert_player.h"

#include "host/expert_round.h"
#include "wire/bones.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace host {

using namespace wire::bones;

namespace {

using Bones = ExpertRound::Bones;

// Play-outs per decision, shared among the candidate moves: enough to tell
// the moves apart, few enough to stay well inside a few milliseconds.
constexpr int kPlayOuts = 1200;
constexpr int kMinGuesses = 24;
constexpr int kMaxGuesses = 200;
// Random fills of the other hand tried before its reading counts as wrong
// (a person may draw though a bone fits) and is set aside.
constexpr int kFillTries = 20;

// splitmix64: small, and the same on every platform, so a seed replays a game.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for the small n used here.
    int below(int n) { return int((next() >> 32) * std::uint64_t(n) >> 32); }

private:
    std::uint64_t state_;
};

Bones showingAny(unsigned numbers)
{
    Bones bones = 0;
    for (int n = 0; numbers >> n != 0; ++n)
        if (numbers >> n & 1)
            bones |= ExpertRound::showing(n);
    return bones;
}

// The moves worth weighing: each bone onto each different open number
// (arms showing the same number are alike), and the draw or pass the host
// allows. A pass that could still draw would be made a draw, and drawing
// while a bone fits only adds pips, so neither is offered.
std::vector<ComputerMove> candidates(const SeatView &view)
{
    std::vector<ComputerMove> moves;
    std::array<unsigned, kBoneCount + 1> tried{};  // bone: open numbers already covered
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        for (int arm = 1; arm <= wire::kArms; ++arm) {
            const int bone = view.own.hand[std::size_t(pos)];
            if (!view.board.orientationFor(arm, bone))
                continue;
            const unsigned end = 1u << view.board.openEnd(arm);
            if (!(tried[std::size_t(bone)] & end)) {
                tried[std::size_t(bone)] |= end;
                moves.push_back({ComputerMove::Place, pos, arm});
            }
        }
    const bool mayDraw = view.own.count() < wire::kHandSize && view.boneyard > 0;
    if (view.own.status == Seat::MayDraw) {
        if (moves.empty())
            moves.push_back({ComputerMove::Draw});
        return moves;
    }
    if (moves.empty() && mayDraw)
        moves.push_back({ComputerMove::Draw});
    moves.push_back({ComputerMove::Pass});
    return moves;
}

// Bones neither in the seat's hand nor on the table: the other hand and the
// boneyard between them. The spinner is a copy and hides nothing.
Bones unseen(const SeatView &view)
{
    Bones seen = 0;
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        if (isBone(view.own.hand[std::size_t(pos)]))
            seen |= ExpertRound::bit(view.own.hand[std::size_t(pos)]);
    for (const auto &cell : view.board.occupied())
        seen |= ExpertRound::bit(cell.bone);
    return ~seen & (ExpertRound::bit(kBoneCount) * 2 - 1);
}

// What the other seat's moves tell of its hand, bone by bone: when it drew or
// passed, nothing it held showed an open number. Hand positions are public
// (a placement names its own, a draw fills the first empty one), so each of
// its bones keeps what was learnt while it held it. Returns, for each bone in
// that hand, the unseen bones it may be.
std::vector<Bones> readOtherHand(const SeatView &view, Bones hidden)
{
    std::array<bool, wire::kHandSize + 1> held{};
    std::array<unsigned, wire::kHandSize + 1> lacks{};  // numbers the bone there does not show
    std::fill(held.begin() + 1, held.end(), true);
    std::array<int, wire::kArms> ends{}, placed{};
    ends.fill(gettopnum(view.board.spinner()));
    for (const PublicMove &m : view.moves) {
        const bool theirs = m.seat == view.other();
        if (theirs && m.kind != PublicMove::Place) {
            unsigned open = 0;
            for (int arm = 0; arm < wire::kArms; ++arm)
                if (placed[std::size_t(arm)] < wire::kArmLength)
                    open |= 1u << ends[std::size_t(arm)];
            for (int pos = 1; pos <= wire::kHandSize; ++pos)
                if (held[std::size_t(pos)])
                    lacks[std::size_t(pos)] |= open;
            if (m.kind == PublicMove::Draw)
                if (const auto empty = std::find(held.begin() + 1, held.end(), false); empty != held.end()) {
                    *empty = true;
                    lacks[std::size_t(empty - held.begin())] = 0;
                }
        }
        if (m.kind == PublicMove::Place && Board::validArm(m.arm) && Seat::validPos(m.handpos)) {
            if (theirs)
                held[std::size_t(m.handpos)] = false;
            int &end = ends[std::size_t(m.arm - 1)];
            end = end == gettopnum(m.bone) ? getbotnum(m.bone) : gettopnum(m.bone);
            ++placed[std::size_t(m.arm - 1)];
        }
    }
    std::vector<Bones> allowed;
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        if (held[std::size_t(pos)])
            allowed.push_back(hidden & ~showingAny(lacks[std::size_t(pos)]));
    // A record that does not add up to the hand told tells nothing.
    if (int(allowed.size()) != view.otherCount)
        allowed.assign(std::size_t(std::max(view.otherCount, 0)), hidden);
    // Fill the most constrained bones first.
    std::sort(allowed.begin(), allowed.end(), [](Bones a, Bones b) { return std::popcount(a) < std::popcount(b); });
    return allowed;
}

Bones pickOne(Bones bones, Random &random)
{
    for (int skip = random.below(std::popcount(bones)); skip > 0; --skip)
        bones &= bones - 1;
    return bones & -bones;
}

// One guess at the hidden bones: for each bone of the other hand one that
// its reading allows, the rest in the boneyard in random order. False when
// the random choices ran into a dead end.
bool guessHidden(const std::vector<Bones> &allowed, Bones hidden, Random &random, ExpertRound &round)
{
    Bones hand = 0;
    for (const Bones may : allowed) {
        const Bones choice = may & hidden & ~hand;
        if (choice == 0)
            return false;
        hand |= pickOne(choice, random);
    }
    ExpertRound::Yard yard{};
    int size = 0;
    for (Bones rest = hidden & ~hand; rest != 0; rest &= rest - 1)
        yard[std::size_t(size++)] = std::int8_t(std::countr_zero(rest) + 1);
    for (int i = size - 1; i > 0; --i)
        std::swap(yard[std::size_t(i)], yard[std::size_t(random.below(i + 1))]);
    round.deal(hand, yard, size);
    return true;
}

void make(ExpertRound &round, const SeatView &view, const ComputerMove &move)
{
    switch (move.kind) {
    case ComputerMove::Place: round.place(view.own.hand[std::size_t(move.handpos)], move.arm); break;
    case ComputerMove::Draw: round.draw(); break;
    case ComputerMove::Pass: round.pass(); break;
    }
}

}  // namespace

ComputerMove chooseExpertMove(const SeatView &view, std::uint32_t seed)
{
    const std::vector<ComputerMove> moves = candidates(view);
    if (moves.size() == 1)
        return moves.front();
    const ExpertRound now(view);
    const Bones hidden = unseen(view);
    std::vector<Bones> allowed = readOtherHand(view, hidden);
    Random random(seed);
    const int guesses = std::clamp(kPlayOuts / int(moves.size()), kMinGuesses, kMaxGuesses);
    std::vector<long> margin(moves.size(), 0);
    for (int g = 0; g < guesses; ++g) {
        ExpertRound world = now;
        int tries = 0;
        while (!guessHidden(allowed, hidden, random, world) && ++tries < kFillTries) {
        }
        if (tries == kFillTries) {
            // What it read cannot be so: guess as if nothing was read.
            allowed.assign(allowed.size(), hidden);
            if (!guessHidden(allowed, hidden, random, world))
                break;
        }
        for (std::size_t i = 0; i < moves.size(); ++i) {
            ExpertRound round = world;
            make(round, view, moves[i]);
            margin[i] += round.playOut();
        }
    }
    return moves[std::size_t(std::max_element(margin.begin(), margin.end()) - margin.begin())];
}

}  // namespace host
