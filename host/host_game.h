#pragma once
#include "core/received_queue.h"
#include "host/host_output.h"
#include "host/match.h"
#include "host/relay_limiter.h"
#include "host/slot_table.h"
#include "wire/dispatcher.h"
#include "wire/limits.h"
#include "wire/messages.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace host {

// Limits that protect the host from a misbehaving peer.
struct HostLimits {
    int loginTimeoutMs = 30000;  // unlogged connections are closed after this
    // unprocessed messages per connection
    core::QueueLimits queue{wire::limits::kQueuedMessages, wire::limits::kQueuedBytes};
    // Each tick works off waiting messages, the connections taking turns,
    // until this many are done or this many milliseconds have gone; the
    // rest of the tick is left to the network and the window.
    core::TickBudget tick{64, 4};
    int relayBurst = 15;                 // chat, action and sound relays, and logins ...
    std::int64_t relayWindowMs = 10000;  // ... each per this window, per connection
};

// The host's session: admits connections into slots, queues and dispatches
// their messages, relays chat, handles logins, just-watch, removal and
// departures, and runs the game through Match. Each message is bound to the
// slot of the connection it arrived on; only the host's own player may name
// another seat, to set it to just watch or back. A connection holds its slot
// from the start but counts as connected, and is heard, only from its login
// on: until then nothing but a login that will take is kept.
class HostGame final : private MatchPort {
public:
    // The queue's tick; each works off up to HostLimits::tick.
    static constexpr int kTickMs = 10;

    // The rounds' seeds come from `dealSeeds`, or, without one, from the
    // host's generator seeded with `seed`, so that a game can be replayed.
    HostGame(HostOutput &out, core::Scheduler &scheduler, std::function<int()> botSpeed, std::uint32_t seed,
             std::string version, HostLimits limits = {}, std::function<deal::Seed()> dealSeeds = {});
    ~HostGame() override;

    // Returns the slot given, or 0 when the table is full (the connection is
    // then told so and closed).
    int connectionAccepted(ConnId conn);
    // One message without its end byte.
    void messageArrived(ConnId conn, std::string message);
    void connectionClosed(ConnId conn);
    // The host goes away: a round in play is revealed to those still here.
    void shutDown() { match_.abandon(); }

    void setLoginTimeoutMs(int ms) { limits_.loginTimeoutMs = ms; }
    const SlotTable &slotTable() const { return slots_; }
    Match &match() { return match_; }
    std::size_t queued() const { return queue_.size(); }
    // Text bytes of the messages waiting to be handled.
    std::size_t queuedBytes() const { return queue_.bytes(); }
    // What one connection has waiting.
    core::ReceivedQueue::Load queuedFrom(ConnId conn) const { return queue_.loadFrom(conn); }
    // Messages dropped because they did not follow their layout.
    std::size_t malformed() const { return malformed_; }

private:
    struct Peer {
        int slot = 0;
        std::int64_t loginDeadline = -1;  // -1 once logged in
        bool loggedIn() const { return loginDeadline < 0; }
        RelayLimiter relays;
        // A login is announced to everyone, so repeating it is limited too.
        RelayLimiter logins;
        // A login that will take waits in the queue; what follows it may wait behind it.
        bool loginQueued = false;
    };

    void handle(const core::ReceivedQueue::Entry &entry);
    void disconnect(ConnId conn);
    void disconnectSlot(int slot);
    void armLoginSweep();
    void loginSweep();

    // A login takes for the sender's own slot under a usable name.
    static bool loginTakes(const wire::msg::to_host::Login &m, int sender);
    static bool loginTakes(std::string_view message, int sender);
    void login(const wire::msg::to_host::Login &m, int sender);
    void removeParticipant(const wire::msg::to_host::RemovePlayer &m, int sender);
    void relayChat(const wire::msg::to_host::Chat &m, int sender);
    void relayAction(const wire::msg::to_host::Action &m, int sender);
    void relayChatterSound(const wire::msg::to_host::ChatterSound &m, int sender);
    void startgame(const wire::msg::to_host::StartGame &m, int sender);
    void justwatch(const wire::msg::to_host::JustWatch &m, int sender);
    void placedomino(const wire::msg::to_host::Place &m, int sender);
    void pass(const wire::msg::to_host::Pass &m, int sender);
    void draw(const wire::msg::to_host::Draw &m, int sender);
    bool relayAllowed(int sender);

    // MatchPort
    bool anyoneConnected() const override;
    void toAll(const std::string &message) override;
    void toSlot(int slot, const std::string &message) override;
    bool isConnected(int slot) const override;
    bool isComputer(int seat) const override;
    std::string seatName(int seat) const override;
    // To every connected slot but `except` (0: to all), in slot order.
    void toOthers(int except, const std::string &message);

    HostOutput &out_;
    core::Scheduler &scheduler_;
    std::string version_;
    HostLimits limits_;
    Rng rng_;
    SlotTable slots_;
    std::map<ConnId, Peer> peers_;
    wire::Dispatcher<int> dispatcher_;
    std::unique_ptr<core::Timer> loginTimer_;
    std::size_t malformed_ = 0;
    Match match_;
    core::ReceivedQueue queue_;
};

}  // namespace host
