// Plays games to 100 between two ways of playing on the host's own rules and
// virtual clock, and prints how often the first wins. Games come in pairs on
// the same deals with the seats swapped, so the luck of the deal cancels.
//
//   bench_bot_strength [GAMES [FIRST [SECOND [SEED]]]]
//
// FIRST and SECOND are expert, classic or greedy (always its heaviest
// fitting bone); the defaults are 1000 games of expert against classic.
#include "core/manual_scheduler.h"
#include "host/expert_player.h"
#include "host/match.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace wire::bones;

enum class Level { Expert, Classic, Greedy };

struct LevelName {
    Level level;
    const char *name;
};
constexpr LevelName kLevels[] = {{Level::Expert, "expert"}, {Level::Classic, "classic"}, {Level::Greedy, "greedy"}};

bool parseLevel(const char *text, Level &level)
{
    for (const LevelName &l : kLevels)
        if (std::string(text) == l.name) {
            level = l.level;
            return true;
        }
    return false;
}

const char *nameOf(Level level)
{
    for (const LevelName &l : kLevels)
        if (l.level == level)
            return l.name;
    return "?";
}

// Both seats are the bench's: the host sends nothing and times nothing but
// its pauses, and the bench moves for whichever seat is on turn.
struct BenchPort : host::MatchPort {
    bool anyoneConnected() const override { return false; }
    void toAll(const std::string &) override {}
    void toSlot(int, const std::string &) override {}
    bool isConnected(int) const override { return false; }
    bool isComputer(int) const override { return false; }
    std::string seatName(int) const override { return "seat"; }
};

host::ComputerMove heaviestFit(const host::SeatView &view)
{
    host::ComputerMove best{view.own.status == host::Seat::MayDraw ? host::ComputerMove::Draw
                                                                   : host::ComputerMove::Pass};
    int bestPips = -1;
    for (int arm = 1; arm <= wire::kArms; ++arm)
        for (int pos = 1; pos <= wire::kHandSize; ++pos) {
            const int bone = view.own.hand[std::size_t(pos)];
            if (view.board.orientationFor(arm, bone) && pipsOf(bone) > bestPips) {
                bestPips = pipsOf(bone);
                best = {host::ComputerMove::Place, pos, arm};
            }
        }
    return best;
}

host::ComputerMove choose(Level level, const host::SeatView &view, host::Rng &rng)
{
    switch (level) {
    case Level::Expert:
        return host::chooseExpertMove(view, std::uint32_t(host::randomBelow(rng, std::numeric_limits<int>::max())));
    case Level::Classic: return host::chooseComputerMove(view.board, view.own, host::randomBelow(rng, wire::kArms) + 1);
    case Level::Greedy: break;
    }
    return heaviestFit(view);
}

// The thread's own processor time, which other work on a busy machine does
// not inflate as it does the time on the wall.
double cpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Tally {
    std::vector<double> wallUs[2], cpuUs[2];  // each decision's, by side: first, second
    long games = 0;
    long firstWins = 0;
    long margin = 0;                 // second's score minus first's, summed
    std::vector<double> pairShares;  // first's wins per pair, halved
};

// One game to 100; side 0 (FIRST) sits in seat firstSeat.
bool playGame(std::uint32_t dealSeed, int firstSeat, const Level (&levels)[2], host::Rng &botRng, Tally &tally,
              bool &firstWon)
{
    core::ManualScheduler clock;
    BenchPort port;
    host::Rng dealRng(dealSeed);
    host::Match match(
        port, clock, [] { return 0; }, dealRng, [&dealRng] { return host::drawSeed(dealRng); });
    const host::Match::State &st = match.state();
    match.startgame("bench", wire::kDefaultTarget);
    while (st.gameon) {
        if (!clock.runUntil([&] { return !st.gameon || match.onTurn(st.current); }, 24LL * 3600 * 1000))
            return false;
        if (!st.gameon)
            break;
        const int seat = st.current;
        const int side = seat == firstSeat ? 0 : 1;
        const host::SeatView view = match.viewOf(seat);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMicroseconds();
        const host::ComputerMove move = choose(levels[side], view, botRng);
        tally.cpuUs[side].push_back(cpuMicroseconds() - cpuStart);
        tally.wallUs[side].push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        match.play(seat, move);
    }
    const int first = st.seats[std::size_t(firstSeat)].score;
    const int second = st.seats[std::size_t(3 - firstSeat)].score;
    firstWon = first < second;
    ++tally.games;
    tally.firstWins += firstWon;
    tally.margin += second - first;
    return true;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    const auto k = std::size_t(p * double(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char **argv)
{
    const long games = argc > 1 ? std::max(2L, std::atol(argv[1])) : 1000;
    Level levels[2] = {Level::Expert, Level::Classic};
    if ((argc > 2 && !parseLevel(argv[2], levels[0])) || (argc > 3 && !parseLevel(argv[3], levels[1]))) {
        std::fprintf(stderr,
                     "usage: bench_bot_strength [GAMES [expert|classic|greedy [expert|classic|greedy [SEED]]]]\n");
        return 2;
    }
    const std::uint32_t seed = argc > 4 ? std::uint32_t(std::strtoul(argv[4], nullptr, 10)) : 1u;
    host::Rng botRng(seed ^ 0x5eedu);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    for (long pair = 0; pair < games / 2; ++pair) {
        const std::uint32_t dealSeed = seed * 1000003u + std::uint32_t(pair);
        int won = 0;
        for (int firstSeat = 1; firstSeat <= 2; ++firstSeat) {
            bool firstWon = false;
            if (!playGame(dealSeed, firstSeat, levels, botRng, tally, firstWon)) {
                std::fprintf(stderr, "a game did not end\n");
                return 1;
            }
            won += firstWon;
        }
        tally.pairShares.push_back(won / 2.0);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The interval comes from the spread of the pairs, the unit that is
    // independent; it is narrower than one over single games would be.
    const auto pairs = double(tally.pairShares.size());
    const double rate = double(tally.firstWins) / double(tally.games);
    double var = 0;
    for (const double share : tally.pairShares)
        var += (share - rate) * (share - rate);
    var /= std::max(1.0, pairs - 1);
    const double half = 1.96 * std::sqrt(var / pairs);
    std::printf("%s against %s: %ld games in %.1f s\n", nameOf(levels[0]), nameOf(levels[1]), tally.games, elapsed);
    std::printf("%s wins %.1f %% (95 %% interval %.1f .. %.1f %%)\n", nameOf(levels[0]), 100 * rate,
                100 * (rate - half), 100 * (rate + half));
    std::printf("mean score margin: %+.2f points a game in %s's favour\n", double(tally.margin) / double(tally.games),
                nameOf(levels[0]));
    for (int side = 0; side < 2; ++side)
        std::printf(
            "%s decision time over %zu decisions: p50 %.3f ms, p99 %.3f ms, max %.3f ms"
            " (processor; wall clock p50 %.3f ms, p99 %.3f ms)\n",
            nameOf(levels[side]), tally.cpuUs[side].size(), percentile(tally.cpuUs[side], 0.5) / 1000,
            percentile(tally.cpuUs[side], 0.99) / 1000, percentile(tally.cpuUs[side], 1.0) / 1000,
            percentile(tally.wallUs[side], 0.5) / 1000, percentile(tally.wallUs[side], 0.99) / 1000);
    return 0;
}
