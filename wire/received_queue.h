#pragma once
#include "wire/limits.h"
#include "wire/scheduler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace wire {

// How much one connection may have waiting in a queue.
struct QueueLimits {
    std::size_t messages = limits::kQueuedMessages;
    std::size_t bytes = limits::kQueuedBytes;
};

// A window's queue of received messages, worked off one per tick. The timer
// runs only while messages wait, and a message reaching an idle queue is
// handled at once: the tick limits the rate, not the delay.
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

    ReceivedQueue(Scheduler &scheduler, int tickMs, Handler handler, QueueLimits limits = {});

    // Returns false, and keeps nothing, when the message would take its
    // connection past the limits: that peer sends faster than it is served.
    bool push(std::uint64_t from, std::string text);
    // Whether one more message of the longest kind (limits::kMessageBytes)
    // from this connection would still be kept.
    bool hasRoomFor(std::uint64_t from) const;
    // Forgets what a closed connection left behind.
    void dropFrom(std::uint64_t from);
    std::size_t size() const { return entries_.size(); }
    // Text bytes waiting, from every connection.
    std::size_t bytes() const { return bytes_; }
    Load loadFrom(std::uint64_t from) const;
    bool ticking() const { return timer_->isActive(); }

private:
    void tick();
    void forget(const Entry &entry);

    Scheduler &scheduler_;
    int tickMs_;
    Handler handler_;
    QueueLimits limits_;
    std::deque<Entry> entries_;
    std::unordered_map<std::uint64_t, Load> loads_;
    std::size_t bytes_ = 0;
    std::unique_ptr<Timer> timer_;
    std::int64_t lastHandled_;
};

}  // namespace wire
