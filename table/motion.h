#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace core {
class Scheduler;
class Timer;
}  // namespace core

namespace table {

// Short movements on the window's own clock. They only decorate: the state
// they show is already set, so nothing waits for them, and they are skipped
// while the window is hidden or the desktop asks for no animation.
class Motion {
public:
    static constexpr int kFrameMs = 16;

    Motion(core::Scheduler &clock, const QWidget &window);
    ~Motion();

    // frame(t) for t from 0 to 1 over durationMs; frame(1) comes last, at
    // once when motion is off. A new run ends the one before.
    void run(int durationMs, std::function<void(double t)> frame);
    bool wanted() const;

private:
    void tick();
    void finish();

    core::Scheduler &clock_;
    const QWidget &window_;
    std::unique_ptr<core::Timer> timer_;
    std::int64_t start_ = 0;
    int duration_ = 0;
    std::function<void(double)> frame_;
};

namespace motion {
// A refused move: a few quick sideways swings that die away, in pixels.
inline constexpr int kShakeMs = 220;
inline constexpr int kShakePx = 6;
int shake(double t);
}  // namespace motion

}  // namespace table
