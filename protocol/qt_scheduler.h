#pragma once
#include "scheduler.h"

#include <QElapsedTimer>

// Real time on the Qt event loop of the calling thread.
class QtScheduler : public Scheduler {
public:
    QtScheduler() { clock_.start(); }
    std::int64_t nowMs() const override { return clock_.elapsed(); }
    std::unique_ptr<Timer> makeTimer(std::function<void()> onFire) override;

private:
    QElapsedTimer clock_;
};
