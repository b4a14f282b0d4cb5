/*
 * Forgets times that have left the window, then admits an event only while fewer than burst
 * remain.
 */
#include "host/relay_limiter.h"

namespace host {

bool RelayLimiter::allow(std::int64_t nowMs)
{
    while (!times_.empty() && nowMs - times_.front() >= windowMs_)
        times_.pop_front();
    if (int(times_.size()) >= burst_)
        return false;
    times_.push_back(nowMs);
    return true;
}

}  // namespace host
