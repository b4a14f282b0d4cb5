/*
 * Keeps BusyClock's alarms in a list the clock owns. Each AlarmTimer holds an iterator to its own
 * alarm and erases it when destroyed. runTo keeps firing the earliest active alarm due by the
 * target; ties go to the one set or fired longest ago.
 */
#include "bench/host/busy_clock.h"

#include <algorithm>
#include <tuple>

class BusyClock::AlarmTimer : public core::Timer {
public:
    AlarmTimer(BusyClock &clock, std::list<Alarm>::iterator alarm) : clock_(clock), alarm_(alarm) {}
    // The benchmark's timers live as long as the clock and never end in their own handler.
    ~AlarmTimer() override { clock_.alarms_.erase(alarm_); }
    void start(int intervalMs) override
    {
        alarm_->active = true;
        alarm_->everyNs = std::int64_t(std::max(intervalMs, 0)) * 1000000;
        alarm_->dueNs = clock_.nowNs() + alarm_->everyNs;
        alarm_->order = ++clock_.order_;
    }
    void stop() override { alarm_->active = false; }
    bool isActive() const override { return alarm_->active; }

private:
    BusyClock &clock_;
    std::list<Alarm>::iterator alarm_;
};

std::unique_ptr<core::Timer> BusyClock::makeTimer(std::function<void()> onFire)
{
    alarms_.push_back({std::move(onFire)});
    return std::make_unique<AlarmTimer>(*this, std::prev(alarms_.end()));
}

void BusyClock::runTo(std::int64_t ns)
{
    for (;;) {
        Alarm *due = nullptr;
        for (Alarm &a : alarms_)
            if (a.active && a.dueNs <= ns && (!due || std::tie(a.dueNs, a.order) < std::tie(due->dueNs, due->order)))
                due = &a;
        if (!due)
            break;
        baseNs_ = std::max(baseNs_, due->dueNs);
        // Rearms from the due time, at least 1 ns ahead, so a zero-interval timer moves forward
        // instead of falling due again at the same instant.
        due->dueNs = baseNs_ + std::max<std::int64_t>(due->everyNs, 1);
        due->order = ++order_;
        busy_ = true;
        busySince_ = Clock::now();
        due->fire();
        // Taken while busy_ is still set, so the handler's real running time is folded into
        // virtual time.
        baseNs_ = nowNs();
        busy_ = false;
    }
    baseNs_ = std::max(baseNs_, ns);
}
