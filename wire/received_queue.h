#pragma once
#include "wire/scheduler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace wire {

// A window's queue of received messages, worked off one per tick. The timer
// runs only while messages wait, and a message reaching an idle queue is
// handled at once: the tick limits the rate, not the delay.
class ReceivedQueue {
public:
    struct Entry {
        std::uint64_t from;  // the connection it arrived on
        std::string text;
    };
    using Handler = std::function<void(const Entry &)>;

    ReceivedQueue(Scheduler &scheduler, int tickMs, Handler handler);

    void push(std::uint64_t from, std::string text);
    // Forgets what a closed connection left behind.
    void dropFrom(std::uint64_t from);
    std::size_t size() const { return entries_.size(); }
    std::size_t countFrom(std::uint64_t from) const;
    bool ticking() const { return timer_->isActive(); }

private:
    void tick();

    Scheduler &scheduler_;
    int tickMs_;
    Handler handler_;
    std::deque<Entry> entries_;
    std::unique_ptr<Timer> timer_;
    std::int64_t lastHandled_;
};

}  // namespace wire
