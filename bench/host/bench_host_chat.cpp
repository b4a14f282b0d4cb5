// Eight logged-in peers send the longest chat lines the host takes, together
// as fast as it works them off, for 60 s of virtual time. Prints what the
// host core keeps (its queue) at most and the time it takes per message.
#include "host/hostgame.h"
#include "wire/limits.h"
#include "wire/manual_scheduler.h"
#include "wire/messages.h"
#include "wire/version.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct CountingOutput : host::HostOutput {
    std::size_t sentBytes = 0, closed = 0;
    void send(host::ConnId, std::string_view bytes) override { sentBytes += bytes.size(); }
    void close(host::ConnId) override { ++closed; }
    void note(std::string_view) override {}
};

constexpr int kPeers = 8;
constexpr std::int64_t kVirtualMs = 60 * 1000;

}  // namespace

int main()
{
    using Clock = std::chrono::steady_clock;
    wire::ManualScheduler clock;
    CountingOutput out;
    host::HostGame game(out, clock, [] { return 500; }, 1u, std::string(wire::kVersion));
    std::vector<host::ConnId> peers;
    for (int i = 1; i <= kPeers; ++i) {
        const host::ConnId conn = 1000 + i;
        const int slot = game.connectionAccepted(conn);
        game.messageArrived(conn, "CMD_logininfo+" + std::to_string(slot) + "+" + std::string(wire::kVersion) + "+Peer"
                                      + std::to_string(i));
        peers.push_back(conn);
    }
    clock.runUntil([&] { return game.queued() == 0; }, 10000);

    const auto longest = [](int slot) {
        std::string line = "CMD_chat+" + std::to_string(slot) + "+";
        return line + std::string(wire::limits::kPlayerMessageBytes - line.size() - 2, 'c') + "|c";
    };
    std::size_t mostQueued = 0, messages = 0;
    const auto start = Clock::now();
    // Each peer first fills half its queue allowance (it must leave room for
    // what it sends while the others' lines are worked off); then all
    // together send one line a tick, as fast as the host works them off.
    const std::size_t brim = wire::limits::kQueuedBytes / wire::limits::kPlayerMessageBytes / 2;
    for (std::int64_t t = 0; t < kVirtualMs; t += host::HostGame::kTickMs) {
        if (t == 0)
            for (int who = 0; who < kPeers; ++who)
                for (std::size_t n = 0; n < brim; ++n, ++messages)
                    game.messageArrived(peers[std::size_t(who)], longest(who + 1));
        const int who = int((t / host::HostGame::kTickMs) % kPeers);
        game.messageArrived(peers[std::size_t(who)], longest(who + 1));
        ++messages;
        mostQueued = std::max(mostQueued, game.queuedBytes());
        clock.advance(host::HostGame::kTickMs);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("host chat from %d peers over %lld s of virtual time: %zu messages, %.3f ms each, "
                "queue at most %zu bytes (%zu messages waiting at the end), %zu peers cut off, %.1f MB relayed\n",
                kPeers, static_cast<long long>(kVirtualMs / 1000), messages, ms / double(messages), mostQueued,
                game.queued(), out.closed, double(out.sentBytes) / 1e6);
    return 0;
}
