// Plays complete games to 100 between two computer seats on virtual time and
// prints how many games the host core gets through per second, of wall time
// and of the process's own processor time (the figure for one core on a
// machine shared with other work).
#include "core/manual_scheduler.h"
#include "host/host_game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

struct NoOutput : host::HostOutput {
    void send(host::ConnId, std::string_view) override {}
    void close(host::ConnId) override {}
    void note(std::string_view) override {}
};

}  // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    using Clock = std::chrono::steady_clock;
    core::ManualScheduler clock;
    NoOutput out;
    host::HostGame game(
        out, clock, [] { return 500; }, 12345u, "1.0.1");
    host::Match &match = game.match();

    long games = 0;
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        for (int i = 0; i < 100; ++i) {
            match.startgame("bench", 100);
            if (!clock.runUntil([&] { return !match.state().gameon; }, 24LL * 3600 * 1000)) {
                std::fprintf(stderr, "a game did not end\n");
                return 1;
            }
            ++games;
        }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("host games: %ld in %.2f s = %.0f games/s, %.0f games per processor second (virtual time %.1f h)\n",
                games, elapsed, double(games) / elapsed, double(games) / cpu, double(clock.nowMs()) / 3600000.0);
    return 0;
}
