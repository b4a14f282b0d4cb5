#pragma once
// A clock for benchmarks of the host core: virtual time that also moves on
// by the real time each timer's handler takes, as on one event loop. Work
// done in a tick delays whatever falls due meanwhile, and a handler that
// reads the clock sees its own work pass.
#include "core/scheduler.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

class BusyClock : public core::Scheduler {
public:
    std::int64_t nowMs() const override { return nowNs() / 1000000; }
    std::int64_t nowNs() const
    {
        return baseNs_ + (busy_ ? std::int64_t((Clock::now() - busySince_) / std::chrono::nanoseconds(1)) : 0);
    }
    std::unique_ptr<core::Timer> makeTimer(std::function<void()> onFire) override;
    // Fires, in due order, every timer that falls due up to `ns`; the clock
    // then shows `ns`, or later if the work ran past it.
    void runTo(std::int64_t ns);

private:
    using Clock = std::chrono::steady_clock;
    struct Alarm {
        std::function<void()> fire;
        bool active = false;
        std::int64_t everyNs = 0, dueNs = 0;
        std::uint64_t order = 0;  // alarms due together go off in the order they were set
    };
    class AlarmTimer;

    std::list<Alarm> alarms_;
    std::int64_t baseNs_ = 0;
    std::uint64_t order_ = 0;
    bool busy_ = false;
    Clock::time_point busySince_;
};
