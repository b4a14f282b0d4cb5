/*
 * Drives the test clock: makeTimer() stores an Entry in the scheduler's list and returns a
 * ManualTimer that edits that entry in place and removes it when destroyed. fireNext() picks the
 * earliest active entry, moves now_ to its due time, schedules it one interval later and runs its
 * handler; advance() and runUntil() repeat that up to a limit. Entries are held by unique_ptr, so
 * their addresses stay put while the list grows, as the timers' references need.
 */
#include "core/manual_scheduler.h"

#include <algorithm>

namespace core {

class ManualTimer : public Timer {
public:
    ManualTimer(ManualScheduler &owner, ManualScheduler::Entry &entry) : owner_(owner), entry_(entry) {}
    ~ManualTimer() override { owner_.remove(&entry_); }

    void start(int intervalMs) override
    {
        entry_.active = true;
        entry_.interval = intervalMs < 0 ? 0 : intervalMs;
        // The due time counts from the current virtual time, so restarting a running timer pushes
        // it back.
        entry_.due = owner_.now_ + entry_.interval;
        entry_.armedSeq = ++owner_.seq_;
    }
    void stop() override { entry_.active = false; }
    bool isActive() const override { return entry_.active; }

private:
    ManualScheduler &owner_;
    ManualScheduler::Entry &entry_;
};

ManualScheduler::ManualScheduler() = default;
ManualScheduler::~ManualScheduler() = default;

std::unique_ptr<Timer> ManualScheduler::makeTimer(std::function<void()> onFire)
{
    timers_.push_back(std::make_unique<Entry>());
    timers_.back()->fire = std::move(onFire);
    return std::make_unique<ManualTimer>(*this, *timers_.back());
}

void ManualScheduler::remove(Entry *entry)
{
    if (entry->firing > 0) {
        // The handler still runs; its entry goes once it returns.
        entry->active = false;
        entry->gone = true;
        return;
    }
    std::erase_if(timers_, [entry](const std::unique_ptr<Entry> &e) { return e.get() == entry; });
}

std::int64_t ManualScheduler::nextDue() const
{
    std::int64_t best = -1;
    for (const auto &e : timers_)
        if (e->active && (best < 0 || e->due < best))
            best = e->due;
    return best;
}

bool ManualScheduler::fireNext(std::int64_t until)
{
    Entry *next = nullptr;
    std::int64_t due = until;
    std::uint64_t armed = 0;
    for (const auto &p : timers_) {
        Entry &e = *p;
        // Timers due at the same time fire in arming order: two due at 100 and armed as 3 and 5
        // fire 3 first.
        if (e.active && (e.due < due || (e.due == due && (!next || e.armedSeq < armed)))) {
            next = &e;
            due = e.due;
            armed = e.armedSeq;
        }
    }
    if (!next)
        return false;
    now_ = next->due;
    // An interval of 0 still moves on by 1 ms, so a zero-interval timer cannot keep firing at one
    // instant inside advance().
    next->due += next->interval > 0 ? next->interval : 1;
    next->armedSeq = ++seq_;
    // The handler may destroy its own timer; the entry then stays until it returns.
    struct Firing {
        ManualScheduler &self;
        Entry &entry;
        ~Firing()
        {
            if (--entry.firing == 0 && entry.gone)
                self.remove(&entry);
        }
    } firing{*this, *next};
    ++next->firing;
    next->fire();
    return true;
}

void ManualScheduler::advance(std::int64_t ms)
{
    const auto until = now_ + ms;
    while (fireNext(until)) {
    }
    // The clock ends at the full limit even when the last timer fired earlier.
    now_ = until;
}

bool ManualScheduler::runUntil(const std::function<bool()> &done, std::int64_t maxMs)
{
    const auto limit = now_ + maxMs;
    while (!done()) {
        if (!fireNext(limit)) {
            now_ = limit;
            return done();
        }
    }
    return true;
}

}  // namespace core
