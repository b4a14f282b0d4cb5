#pragma once
#include "core/scheduler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace core {

// How much one connection may have waiting in a queue. Nothing is capped
// unless the owner says so; a queue fed by a peer is given the wire's limits.
struct QueueLimits {
    std::size_t messages = std::numeric_limits<std::size_t>::max();
    std::size_t bytes = std::numeric_limits<std::size_t>::max();
};

// How much one tick works off: up to `messages`, and no further message once
// `workMs` have passed on the clock since the tick began. The first message
// of a tick is always handled.
struct TickBudget {
    std::size_t messages = 1;
    int workMs = 0;
};

// A window's queue of received messages, worked off tick by tick. Each
// connection's messages wait in their own line, in the order they came; a
// tick serves the lines in turn, one message each, so one connection's
// backlog delays only itself. The timer runs only while messages wait, and a
// message reaching an idle queue is handled at once: the tick limits the
// rate, not the delay.
class ReceivedQueue {
public:
    struct Entry {
        std::uint64_t from;  // the connection it arrived on
        std::string text;
    };
    // What one connection has waiting.
    struct Load {
        std::size_t messages = 0, bytes = 0;
    };
    using Handler = std::function<void(const Entry &)>;

    ReceivedQueue(Scheduler &scheduler, int tickMs, Handler handler, QueueLimits limits = {}, TickBudget budget = {});

    // Returns false, and keeps nothing, when the message would take its
    // connection past the limits: that peer sends faster than it is served.
    bool push(std::uint64_t from, std::string text);
    // Whether one more message of `bytes` from this connection would still
    // be kept.
    bool hasRoomFor(std::uint64_t from, std::size_t bytes) const;
    // Forgets what a closed connection left behind.
    void dropFrom(std::uint64_t from);
    // Messages waiting, from every connection.
    std::size_t size() const { return size_; }
    // Text bytes waiting, from every connection.
    std::size_t bytes() const { return bytes_; }
    Load loadFrom(std::uint64_t from) const;
    bool ticking() const { return timer_->isActive(); }

private:
    struct Line {
        std::deque<std::string> texts;
        Load load;
    };
    void tick();
    Entry takeNext();

    Scheduler &scheduler_;
    int tickMs_;
    Handler handler_;
    QueueLimits limits_;
    TickBudget budget_;
    std::unordered_map<std::uint64_t, Line> lines_;
    std::deque<std::uint64_t> turns_;  // connections with messages waiting, in serving order
    std::size_t size_ = 0, bytes_ = 0;
    std::unique_ptr<Timer> timer_;
    std::int64_t lastHandled_;
};

}  // namespace core
