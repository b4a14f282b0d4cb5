#pragma once
#include "core/scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace core {

// A virtual clock for tests: timers fire only inside advance()/runUntil(), in
// due-time order, so hours of play take milliseconds.
class ManualScheduler : public Scheduler {
public:
    ManualScheduler();
    ~ManualScheduler() override;
    std::int64_t nowMs() const override { return now_; }
    std::unique_ptr<Timer> makeTimer(std::function<void()> onFire) override;

    // Moves the clock forward by ms, firing every timer that falls due.
    void advance(std::int64_t ms);
    // Advances until done() holds or maxMs of virtual time passed; returns done().
    bool runUntil(const std::function<bool()> &done, std::int64_t maxMs);
    // Due time of the next active timer, or -1 when none runs.
    std::int64_t nextDue() const;

private:
    friend class ManualTimer;
    struct Entry {
        std::function<void()> fire;
        bool active = false;
        int firing = 0;     // handler calls under way
        bool gone = false;  // its timer was destroyed while it fired
        int interval = 0;
        std::int64_t due = 0;
        std::uint64_t armedSeq = 0;  // keeps timers due together in arming order
    };
    bool fireNext(std::int64_t until);
    void remove(Entry *entry);

    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
    // Few timers live at once, so a plain list is the quickest to search.
    std::vector<std::unique_ptr<Entry>> timers_;
};

}  // namespace core
