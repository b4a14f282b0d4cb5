/*
 * Records what the window saw between a commitment and the reveal as a list of events. At the
 * reveal it checks the seed's format and hash, rebuilds the deal, and replays the events in order
 * through Replay, stopping at the first difference. Replay keeps bitsets for each seat of the
 * bones the seed gave and the bones placed, and a cursor next_ into the stock for draws. reset
 * clears the round after each reveal and each new promise, so a recorded round is judged at most
 * once.
 */
#include "deal/deal_check.h"

#include "deal/commitment.h"
#include "wire/game.h"

#include <algorithm>
#include <bitset>

namespace deal {

using namespace wire::bones;

namespace {

// Bones dealt to the two hands before the first draw.
constexpr int kDealtBones = 2 * wire::kHandSize;

using Bones = std::bitset<kBoneCount + 1>;

// A number that is not a bone is named as "bone N" rather than by pips.
std::string boneName(int bone)
{
    if (!isBone(bone))
        return "bone " + std::to_string(bone);
    return std::to_string(gettopnum(bone)) + "-" + std::to_string(getbotnum(bone));
}

}  // namespace

// Walks what the window saw against the deal, keeping track of which bones
// the seed has given to each seat so far.
class DealCheck::Replay {
public:
    using Result = std::optional<std::string>;

    // stockPos_ maps each bone to its stock position. given_ starts with each seat's dealt bones.
    Replay(const Deal &deal, int seat) : deal_(deal), seat_(seat)
    {
        for (int i = 0; i < kBoneCount; ++i)
            stockPos_[std::size_t(deal.stock[std::size_t(i)])] = i;
        for (int s = 1; s <= wire::kSeats; ++s)
            for (int pos = 1; pos <= wire::kHandSize; ++pos)
                given_[std::size_t(s)].set(std::size_t(dealtAt(s, pos)));
    }

    Result operator()(const Held &h) const
    {
        const int expected = dealtAt(seat_, h.pos);
        if (h.bone == expected)
            return {};
        return "Your hand position " + std::to_string(h.pos) + " was dealt " + boneName(h.bone) + "; the seed deals "
               + boneName(expected) + " there.";
    }

    Result operator()(const Join &j)
    {
        late_ = true;
        // The boneyard count tells how far draws had gone. With 28 bones and 10 left, positions
        // 14..17 were drawn, so next_ is 18. The clamp keeps nonsense counts within 14..28.
        next_ = std::clamp(kBoneCount - j.boneyard, kDealtBones, kBoneCount);
        for (int i = kDealtBones; i < next_; ++i)
            early_.set(std::size_t(deal_.stock[std::size_t(i)]));
        // A hand bone passes if it was dealt at that position or drawn before the arrival.
        for (const auto &[pos, bone] : j.hand)
            if (bone != dealtAt(seat_, pos) && !has(early_, bone))
                return "When you joined, your hand position " + std::to_string(pos) + " held " + boneName(bone)
                       + ", which the seed had neither dealt there nor let anyone draw yet.";
        for (const int bone : j.table)
            if (!isBone(bone) || stockPos_[std::size_t(bone)] >= next_)
                return boneName(bone) + " lay on the table when you joined, but the seed had neither dealt it "
                       "nor let anyone draw it yet.";
        return {};
    }

    Result operator()(const Spinner &s) const
    {
        if (s.bone == deal_.spinner)
            return {};
        return "The spinner was " + boneName(s.bone) + "; the seed makes it " + boneName(deal_.spinner) + ".";
    }

    Result operator()(const OwnDraw &d) const
    {
        // An own draw does not move next_. Its announcement follows and advances it, so the bone
        // expected is stock[next_].
        if (next_ >= kBoneCount)
            return "Your draw into hand position " + std::to_string(d.pos) + " gave " + boneName(d.bone)
                   + ", but by the seed the boneyard was empty.";
        const int expected = deal_.stock[std::size_t(next_)];
        if (d.bone == expected)
            return {};
        return "Your draw into hand position " + std::to_string(d.pos) + " gave " + boneName(d.bone)
               + "; by the seed it was " + boneName(expected) + ".";
    }

    Result operator()(const Drew &d)
    {
        if (next_ >= kBoneCount)
            return subject(d.seat) + " drew a bone when by the seed the boneyard was empty.";
        // A draw by a non-seat still uses up a stock position.
        if (wire::isSeat(d.seat))
            given_[std::size_t(d.seat)].set(std::size_t(deal_.stock[std::size_t(next_)]));
        ++next_;
        return {};
    }

    Result operator()(const Placed &p)
    {
        if (!mayHold(p.seat, p.bone))
            return subject(p.seat) + " played " + boneName(p.bone) + notGiven(p.seat);
        played_[std::size_t(p.seat)].set(std::size_t(p.bone));
        return {};
    }

    Result operator()(const Left &l) const
    {
        // A bone left at the end must be one the seat may hold. Then, for a window present from
        // the deal, each seat's given bones must be placed or left: a given 3-4 neither placed nor
        // left is reported.
        std::array<Bones, wire::kSeats + 1> left{};
        for (const auto &[seat, bone] : l.bones) {
            if (!mayHold(seat, bone))
                return subject(seat) + " held " + boneName(bone) + " at the round's end" + notGiven(seat);
            left[std::size_t(seat)].set(std::size_t(bone));
        }
        // Seen from the deal on, every bone a seat was given is accounted for.
        if (late_)
            return {};
        for (int s = 1; s <= wire::kSeats; ++s) {
            const Bones lost = given_[std::size_t(s)] & ~played_[std::size_t(s)] & ~left[std::size_t(s)];
            for (int bone = 1; bone <= kBoneCount; ++bone)
                if (lost.test(std::size_t(bone)))
                    return "The seed gave " + boneName(bone) + " to " + lowerSubject(s) + ", but " + lowerSubject(s)
                           + " neither played it nor held it at the round's end.";
        }
        return {};
    }

private:
    int dealtAt(int seat, int pos) const
    {
        if (!wire::isSeat(seat) || pos < 1 || pos > wire::kHandSize)
            return 0;
        // Seats alternate through the stock: seat 1 position 1 is stock 0, seat 2 position 1 is
        // stock 1, seat 1 position 7 is stock 12. A watcher or a bad position gives 0.
        return deal_.stock[std::size_t(2 * (pos - 1) + seat - 1)];
    }
    static bool has(const Bones &bones, int bone) { return isBone(bone) && bones.test(std::size_t(bone)); }
    bool mayHold(int seat, int bone) const
    {
        return wire::isSeat(seat) && has(given_[std::size_t(seat)] | early_, bone);
    }
    // With seat_ 0 nothing is own, so a watcher's lines always say "Seat N".
    bool own(int seat) const { return seat_ != 0 && seat == seat_; }
    std::string subject(int seat) const { return own(seat) ? "You" : "Seat " + std::to_string(seat); }
    std::string lowerSubject(int seat) const { return own(seat) ? "you" : "seat " + std::to_string(seat); }
    std::string notGiven(int seat) const
    {
        const std::string whose = own(seat) ? "your" : "its";
        return ", a bone the seed gave to neither " + whose + " hand nor " + whose + " draws.";
    }

    // A reference: the Deal must outlive the Replay, as it does in reveal.
    const Deal &deal_;
    int seat_;
    std::array<int, kBoneCount + 1> stockPos_{};
    // Bones the seed dealt to or let each seat draw so far; bones drawn
    // before the window arrived, by whichever seat; bones each seat placed.
    std::array<Bones, wire::kSeats + 1> given_{}, played_{};
    Bones early_;
    bool late_ = false;
    int next_ = kDealtBones;  // the stock position the next draw takes
};

// A promise while another round is still pending discards that round's events, reporting that it
// went unchecked.
std::optional<DealCheck::Line> DealCheck::promise(std::string_view commitment)
{
    std::optional<Line> missing;
    if (promised_)
        missing = Line{"The host never revealed the seed of the previous deal, so that deal could not be checked.",
                       true};
    reset();
    promised_ = true;
    commitment_ = commitment;
    return missing;
}

void DealCheck::dealt(int seat, const std::vector<Pair> &hand)
{
    seat_ = seat;
    for (const auto &[pos, bone] : hand)
        seen_.emplace_back(Held{pos, bone});
}

void DealCheck::spinner(int bone) { seen_.emplace_back(Spinner{bone}); }

void DealCheck::joined(int seat, const std::vector<Pair> &hand, int spinnerBone, int boneyard,
                       const std::vector<int> &table)
{
    seat_ = seat;
    late_ = true;
    seen_.emplace_back(Join{hand, boneyard, table});
    seen_.emplace_back(Spinner{spinnerBone});
}

void DealCheck::ownDraw(int handpos, int bone) { seen_.emplace_back(OwnDraw{handpos, bone}); }

void DealCheck::drew(int seat) { seen_.emplace_back(Drew{seat}); }

void DealCheck::placed(int seat, int bone) { seen_.emplace_back(Placed{seat, bone}); }

void DealCheck::roundEnded(const std::vector<Pair> &left) { seen_.emplace_back(Left{left}); }

std::optional<DealCheck::Line> DealCheck::reveal(std::string_view seedHex)
{
    // A window that never saw the commitment gets no verdict.
    if (!promised_)
        return std::nullopt;
    const auto unfair = [](std::string_view difference) {
        return Line{std::string(kUnfair) + " " + std::string(difference), true};
    };
    const std::optional<Seed> seed = seedFromHex(seedHex);
    std::optional<Line> verdict;
    if (!seed) {
        verdict = unfair("The host revealed something other than a seed of 64 lowercase hex digits.");
    } else if (commitmentOf(*seed) != commitment_) {
        verdict = unfair("The revealed seed does not hash to the commitment given before the deal.");
    } else {
        const Deal deal = dealFrom(*seed);
        Replay replay(deal, seat_);
        for (const Seen &seen : seen_)
            if (const auto difference = std::visit(replay, seen); difference) {
                verdict = unfair(*difference);
                break;
            }
        if (!verdict)
            verdict = late_ ? Line{std::string(kFair) + " This window joined during the round, so it checked only "
                                                        "what it saw.",
                                   false}
                            : Line{std::string(kFair), false};
    }
    // After reset, a repeated reveal finds nothing promised and returns nothing.
    reset();
    return verdict;
}

void DealCheck::reset()
{
    promised_ = false;
    commitment_.clear();
    seat_ = 0;
    late_ = false;
    seen_.clear();
}

}  // namespace deal
