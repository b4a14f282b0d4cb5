/*
 * Runs timers on QTimer in real time: every handler runs inside errorreport::guard, so an
 * exception never reaches Qt, and TD_CLOCK_RATE divides every interval, e.g. a rate of 4 turns
 * 1000 ms into 250 ms.
 */
#include "core/qt_scheduler.h"

#include "core/error_report.h"

#include <QTimer>

namespace core {

namespace {

double clockRate()
{
    bool ok = false;
    const double rate = qEnvironmentVariable("TD_CLOCK_RATE").toDouble(&ok);
    // A missing, unreadable or non-positive rate falls back to 1.
    return ok && rate > 0 ? rate : 1.0;
}

class QtTimer : public Timer {
public:
    QtTimer(std::function<void()> onFire, double rate) : rate_(rate)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [fire = std::move(onFire)] { errorreport::guard(fire); });
    }
    void start(int intervalMs) override { timer_.start(int(intervalMs / rate_)); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    double rate_;
    QTimer timer_;
};

}  // namespace

QtScheduler::QtScheduler() : rate_(clockRate()) { clock_.start(); }

std::unique_ptr<Timer> QtScheduler::makeTimer(std::function<void()> onFire)
{
    return std::make_unique<QtTimer>(std::move(onFire), rate_);
}

}  // namespace core
