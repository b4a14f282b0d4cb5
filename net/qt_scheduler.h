#pragma once
#include "wire/scheduler.h"

#include <QElapsedTimer>

namespace net {

// Real time on the Qt event loop of the calling thread.
class QtScheduler : public wire::Scheduler {
public:
    QtScheduler() { clock_.start(); }
    std::int64_t nowMs() const override { return clock_.elapsed(); }
    std::unique_ptr<wire::Timer> makeTimer(std::function<void()> onFire) override;

private:
    QElapsedTimer clock_;
};

}  // namespace net
