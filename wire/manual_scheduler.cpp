/*
 * Runs timers on a clock that moves only when advance or runUntil is called. Each ManualTimer is a
 * handle to the entry in timers_ under its id, and destroying the handle erases that entry, so the
 * scheduler must outlive its timers. Due timers fire in order of due time, and ties go to the one
 * armed first.
 */
#include "wire/manual_scheduler.h"

#include <limits>

namespace wire {

class ManualTimer : public Timer {
public:
    ManualTimer(ManualScheduler &owner, std::uint64_t id) : owner_(owner), id_(id) {}
    ~ManualTimer() override { owner_.timers_.erase(id_); }

    void start(int intervalMs) override
    {
        auto &e = owner_.timers_.at(id_);
        e.active = true;
        e.interval = intervalMs < 0 ? 0 : intervalMs;
        e.due = owner_.now_ + e.interval;
        e.armedSeq = ++owner_.seq_;
    }
    void stop() override { owner_.timers_.at(id_).active = false; }
    bool isActive() const override { return owner_.timers_.at(id_).active; }

private:
    ManualScheduler &owner_;
    std::uint64_t id_;
};

std::unique_ptr<Timer> ManualScheduler::makeTimer(std::function<void()> onFire)
{
    const auto id = nextId_++;
    timers_[id].fire = std::move(onFire);
    return std::make_unique<ManualTimer>(*this, id);
}

std::int64_t ManualScheduler::nextDue() const
{
    std::int64_t best = -1;
    for (const auto &[id, e] : timers_)
        if (e.active && (best < 0 || e.due < best))
            best = e.due;
    return best;
}

bool ManualScheduler::fireNext(std::int64_t until)
{
    Entry *next = nullptr;
    for (auto &[id, e] : timers_)
        if (e.active && e.due <= until
            && (!next || e.due < next->due || (e.due == next->due && e.armedSeq < next->armedSeq)))
            next = &e;
    if (!next)
        return false;
    now_ = next->due;
    // A fired timer stays armed and repeats. A zero interval still moves on by 1 ms, so interval
    // 0, due 5 and until 7 fires at 5, 6 and 7, and then advance ends.
    next->due += next->interval > 0 ? next->interval : 1;
    next->armedSeq = ++seq_;
    auto fire = next->fire;  // the handler may destroy its own timer
    fire();
    return true;
}

void ManualScheduler::advance(std::int64_t ms)
{
    const auto until = now_ + ms;
    while (fireNext(until)) {
    }
    now_ = until;
}

bool ManualScheduler::runUntil(const std::function<bool()> &done, std::int64_t maxMs)
{
    const auto limit = now_ + maxMs;
    while (!done()) {
        if (!fireNext(limit)) {
            // With nothing due by the limit, the clock jumps to the limit and done gets one last
            // look.
            now_ = limit;
            return done();
        }
    }
    return true;
}

}  // namespace wire
