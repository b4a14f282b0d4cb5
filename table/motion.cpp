/*
 * Drives a timed animation: run stores a frame callback, calls it with progress 0 and then on each
 * kFrameMs tick with the elapsed fraction of the duration, measured on the scheduler's clock.
 * finish stops the timer and delivers the final frame 1.0 once. When the window is hidden,
 * minimized or its style reports no animation time, only the final frame is given.
 */
#include "table/motion.h"

#include "core/scheduler.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace table {

Motion::Motion(core::Scheduler &clock, const QWidget &window)
    : clock_(clock), window_(window), timer_(clock.makeTimer([this] { tick(); }))
{
}

Motion::~Motion() = default;

bool Motion::wanted() const
{
    return window_.isVisible() && !window_.isMinimized()
           && window_.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &window_) > 0;
}

void Motion::run(int durationMs, std::function<void(double)> frame)
{
    // A running motion is finished first, so its callback gets 1.0 before the new one starts.
    finish();
    frame_ = std::move(frame);
    // frame_ is already stored, so this finish delivers 1.0 at once.
    if (!wanted() || durationMs <= 0) {
        finish();
        return;
    }
    start_ = clock_.nowMs();
    duration_ = durationMs;
    frame_(0.0);
    timer_->start(kFrameMs);
}

void Motion::tick()
{
    const double t = double(clock_.nowMs() - start_) / duration_;
    if (t >= 1.0 || !wanted())
        finish();
    else
        frame_(t);
}

void Motion::finish()
{
    timer_->stop();
    // frame_ is cleared before the call, so a callback that calls run or finish does not get 1.0
    // twice.
    if (auto frame = std::exchange(frame_, {}))
        frame(1.0);
}

namespace motion {
int shake(double t)
{
    constexpr double kSwings = 3;
    t = std::clamp(t, 0.0, 1.0);
    // Three full sine swings whose size shrinks linearly to 0 at t = 1; at t = 1/12 the offset is
    // kShakePx times 11/12, and at t = 0 or 1 it is 0.
    return int(std::lround(kShakePx * std::sin(2 * std::numbers::pi * kSwings * t) * (1 - t)));
}
}  // namespace motion

}  // namespace table
