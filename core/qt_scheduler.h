#pragma once
#include "core/scheduler.h"

#include <QElapsedTimer>

namespace core {

// Real time on the Qt event loop of the calling thread.
// Tests of the real program may run its clock faster: the environment
// variable TD_CLOCK_RATE (for example 20) divides every pause and tick.
class QtScheduler : public Scheduler {
public:
    QtScheduler();
    std::int64_t nowMs() const override { return std::int64_t(double(clock_.elapsed()) * rate_); }
    std::unique_ptr<Timer> makeTimer(std::function<void()> onFire) override;

private:
    QElapsedTimer clock_;
    double rate_;
};

}  // namespace core
