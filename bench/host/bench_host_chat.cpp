// What the host core keeps, and how long a seated player's move waits, under
// the heaviest traffic its limits allow.
//
// First, eight logged-in peers send the longest chat lines the host takes,
// together as fast as it works them off, for 60 s of virtual time: the
// queue at most, and the time per message.
//
// Then the player in slot 1 plays a game against the computer while others
// keep the host busy; each move is timed from the request reaching the host
// to its result leaving for the last window. The clock is virtual but moves
// on by the real time the host's work takes, as one event loop would.
#include "bench/host/busy_clock.h"
#include "core/manual_scheduler.h"
#include "host/computer_player.h"
#include "host/host_game.h"
#include "wire/limits.h"
#include "wire/messages.h"
#include "wire/version.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using host::ConnId;

constexpr int kPeers = 8;
constexpr std::int64_t kVirtualMs = 60 * 1000;
// Long enough for some hundred moves: rounds end in long pauses.
constexpr std::int64_t kPlayMs = 120 * 1000;
constexpr int kBotSpeedMs = 100;
constexpr std::int64_t kNsPerMs = 1000000;

std::string bare(std::string message)
{
    while (!message.empty() && message.back() == wire::kEnd)
        message.pop_back();
    return message;
}

std::string login(int slot, const std::string &name)
{
    return bare(wire::build(wire::msg::to_host::Login{slot, std::string(wire::kVersion), name}));
}

// The longest chat line the host takes.
std::string longest(int slot)
{
    const std::string head = "CMD_chat+" + std::to_string(slot) + "+";
    return head + std::string(wire::limits::kPlayerMessageBytes - head.size() - 2, 'c') + "|c";
}

struct CountingOutput : host::HostOutput {
    std::size_t sentBytes = 0, closed = 0;
    void send(ConnId, std::string_view bytes) override { sentBytes += bytes.size(); }
    void close(ConnId) override { ++closed; }
    void note(std::string_view) override {}
};

void chatThroughput()
{
    using Clock = std::chrono::steady_clock;
    core::ManualScheduler clock;
    CountingOutput out;
    host::HostGame game(
        out, clock, [] { return 500; }, 1u, std::string(wire::kVersion));
    std::vector<ConnId> peers;
    for (int i = 1; i <= kPeers; ++i) {
        const ConnId conn = 1000 + i;
        const int slot = game.connectionAccepted(conn);
        game.messageArrived(conn, login(slot, "Peer" + std::to_string(i)));
        peers.push_back(conn);
    }
    clock.runUntil([&] { return game.queued() == 0; }, 10000);

    std::size_t mostQueued = 0, messages = 0;
    const auto start = Clock::now();
    // Each peer first fills half its queue allowance (it must leave room for
    // what it sends while the others' lines are worked off); then all
    // together send one line a tick.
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
    std::printf(
        "host chat from %d peers over %lld s of virtual time: %zu messages, %.3f ms each, "
        "queue at most %zu bytes (%zu messages waiting at the end), %zu peers cut off, %.1f MB relayed\n",
        kPeers, static_cast<long long>(kVirtualMs / 1000), messages, ms / double(messages), mostQueued, game.queued(),
        out.closed, double(out.sentBytes) / 1e6);
}

// Notes when the result of a move of seat 1 goes out.
struct TimingOutput : CountingOutput {
    explicit TimingOutput(BusyClock &c) : clock(c) {}
    BusyClock &clock;
    std::int64_t resultNs = -1;
    void send(ConnId conn, std::string_view bytes) override
    {
        CountingOutput::send(conn, bytes);
        for (const std::string_view result : {"CMD_placedom+1+", "CMD_drewbone+1+", "CMD_hepasses+1+"})
            if (bytes.starts_with(result))
                resultNs = clock.nowNs();
    }
};

// The player in slot 1 against the computer, with `chatters` logged-in peers
// and `strangers` that never log in in the other slots. Every tick `traffic`
// lets them send.
class Table {
public:
    Table(int chatters, int strangers)
        : out_(clock_), game_(
                            out_, clock_, [] { return kBotSpeedMs; }, 1u, std::string(wire::kVersion), limits())
    {
        you_ = join("You");
        for (int i = 0; i < chatters; ++i)
            chatters_.push_back(join("Peer" + std::to_string(i + 1)));
        for (int i = 0; i < strangers; ++i) {
            strangers_.push_back(next_);
            game_.connectionAccepted(next_++);
        }
        clock_.runTo(kNsPerMs);
    }

    host::HostGame &game() { return game_; }
    const std::vector<ConnId> &chatters() const { return chatters_; }
    const std::vector<ConnId> &strangers() const { return strangers_; }
    int slotOf(ConnId conn) const
    {
        for (int s = 1; s <= wire::kSlots; ++s)
            if (game_.slotTable()[s].conn == conn)
                return s;
        return 0;
    }

    // Plays for `ms` of virtual time; returns the moves' waits in ms.
    std::vector<double> play(std::int64_t ms, const std::function<void(std::int64_t)> &traffic)
    {
        std::vector<double> waits;
        std::int64_t sentNs = -1;
        for (std::int64_t t = 0; t < ms; ++t) {
            if (t % host::HostGame::kTickMs == 0)
                traffic(t);
            if (sentNs >= 0 && out_.resultNs >= 0) {
                waits.push_back(double(out_.resultNs - sentNs) / kNsPerMs);
                sentNs = -1;
            }
            if (sentNs < 0)
                sentNs = act();
            clock_.runTo((t + 1) * kNsPerMs);
        }
        return waits;
    }

    std::size_t cutOff() const { return out_.closed; }

private:
    // Strangers stay for the whole run, as if each came back at once when
    // the login timeout closes it.
    static host::HostLimits limits()
    {
        host::HostLimits limits;
        limits.loginTimeoutMs = int(2 * kPlayMs);
        return limits;
    }

    ConnId join(const std::string &name)
    {
        const ConnId conn = next_++;
        game_.messageArrived(conn, login(game_.connectionAccepted(conn), name));
        return conn;
    }

    // The player's next step: a move when on turn (the one the computer
    // would make), a new game once one is over; returns when a move was
    // sent, or -1.
    std::int64_t act()
    {
        const host::Match::State &st = game_.match().state();
        const host::Slot &seat2 = game_.slotTable()[2];
        if (!st.gameon) {
            if (!starting_)
                game_.messageArrived(you_, bare(wire::build(wire::msg::to_host::StartGame{"You", "100"})));
            starting_ = true;
            watchAsked_ = false;
            return -1;
        }
        starting_ = false;
        // A peer on seat 2 leaves it to the computer; a new game gives it back.
        if (seat2.connected && !seat2.watching && !watchAsked_) {
            game_.messageArrived(seat2.conn, bare(wire::build(wire::msg::to_host::JustWatch{2, 1})));
            watchAsked_ = true;
        }
        if (!game_.match().onTurn(1))
            return -1;
        const host::ComputerMove m = host::chooseComputerMove(st.board, st.seats[1], 1);
        const std::string request = m.kind == host::ComputerMove::Place
                                        ? wire::build(wire::msg::to_host::Place{1, m.handpos, m.arm})
                                    : m.kind == host::ComputerMove::Draw ? wire::build(wire::msg::to_host::Draw{1})
                                                                         : wire::build(wire::msg::to_host::Pass{1});
        out_.resultNs = -1;
        const std::int64_t sent = clock_.nowNs();
        game_.messageArrived(you_, bare(request));
        return sent;
    }

    BusyClock clock_;
    TimingOutput out_;
    host::HostGame game_;
    ConnId next_ = 2000, you_ = 0;
    std::vector<ConnId> chatters_, strangers_;
    bool starting_ = false, watchAsked_ = false;
};

void report(const char *what, Table &table, std::vector<double> waits)
{
    std::sort(waits.begin(), waits.end());
    const auto at = [&](double q) { return waits.empty() ? 0.0 : waits[std::size_t(q * double(waits.size() - 1))]; };
    std::printf(
        "  %s: %zu moves, p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu messages waiting at the end, %zu cut "
        "off)\n",
        what, waits.size(), at(0.5), at(0.99), waits.empty() ? 0.0 : waits.back(), table.game().queued(),
        table.cutOff());
}

// Sends until the connection has as much waiting as it may, or `most` lines.
void topUp(host::HostGame &game, ConnId conn, const std::string &line, std::size_t most)
{
    for (std::size_t n = 0; n < most; ++n) {
        const auto load = game.queuedFrom(conn);
        if (load.messages + 1 >= wire::limits::kQueuedMessages || load.bytes + line.size() > wire::limits::kQueuedBytes)
            return;
        game.messageArrived(conn, line);
    }
}

void moveLatency()
{
    std::printf("a seated player's move, from its request to the last window, over %lld s of virtual time:\n",
                static_cast<long long>(kPlayMs / 1000));
    {
        // Each peer sends all the lines the relay limit lets through at
        // once, once per window, the peers one after another.
        Table table(kPeers, 0);
        const host::HostLimits limits;
        const std::int64_t apart = limits.relayWindowMs / kPeers;
        const auto waits = table.play(kPlayMs, [&](std::int64_t t) {
            if (t % apart != 0)
                return;
            const ConnId peer = table.chatters()[std::size_t(t / apart % kPeers)];
            for (int n = 0; n < limits.relayBurst; ++n)
                table.game().messageArrived(peer, longest(table.slotOf(peer)));
        });
        report("eight peers chatting inside the relay limits", table, waits);
    }
    {
        // Each peer keeps as many of the longest lines waiting as it may.
        Table table(kPeers, 0);
        const auto waits = table.play(kPlayMs, [&](std::int64_t) {
            for (const ConnId peer : table.chatters())
                topUp(table.game(), peer, longest(table.slotOf(peer)), wire::limits::kQueuedMessages);
        });
        report("eight peers keeping their queue allowance full", table, waits);
    }
    {
        // Strangers that never log in each try to keep 199 small messages
        // waiting, sending up to that many a tick: chat, and logins that
        // will not take.
        Table table(0, 7);
        const auto waits = table.play(kPlayMs, [&](std::int64_t t) {
            for (const ConnId stranger : table.strangers()) {
                const int slot = table.slotOf(stranger);
                const std::string line = t % 20 == 0 ? login(slot, "a+b")
                                                     : bare(wire::build(wire::msg::to_host::Chat{
                                                         slot, wire::msg::withColour("x", "c")}));
                topUp(table.game(), stranger, line, wire::limits::kQueuedMessages - 1);
            }
        });
        report("seven strangers each keeping 199 messages waiting", table, waits);
    }
}

}  // namespace

int main()
{
    chatThroughput();
    moveLatency();
    return 0;
}
