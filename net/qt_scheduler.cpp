/*
 * Supplies wire::Timer objects backed by QTimer, so code written against the scheduler interface
 * runs its callbacks on the Qt event loop.
 */
#include "net/qt_scheduler.h"

#include "wire/error_report.h"

#include <QTimer>

namespace net {

namespace {

class QtTimer : public wire::Timer {
public:
    explicit QtTimer(std::function<void()> onFire)
    {
        // PreciseTimer asks Qt for millisecond accuracy rather than its coarser default.
        timer_.setTimerType(Qt::PreciseTimer);
        // The callback is moved into the lambda, which lives exactly as long as the QTimer member
        // it is connected to.
        QObject::connect(&timer_, &QTimer::timeout, [fire = std::move(onFire)] { wire::errorreport::guard(fire); });
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<wire::Timer> QtScheduler::makeTimer(std::function<void()> onFire)
{
    return std::make_unique<QtTimer>(std::move(onFire));
}

}  // namespace net
