#pragma once
// Time for the game logic. Timers behave like classic window timers: once
// started they fire every interval until stopped; start() on a running timer
// restarts it. The Qt build uses real timers (core::QtScheduler); tests and
// benchmarks use ManualScheduler, whose virtual clock only moves when told.
#include <cstdint>
#include <functional>
#include <memory>

namespace core {

class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual std::int64_t nowMs() const = 0;
    virtual std::unique_ptr<Timer> makeTimer(std::function<void()> onFire) = 0;
};

}  // namespace core
