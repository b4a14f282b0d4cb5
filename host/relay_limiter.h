#pragma once
#include <cstdint>
#include <deque>

namespace host {

// Sliding-window rate limit: at most `burst` events per `windowMs`.
class RelayLimiter {
public:
    RelayLimiter(int burst, std::int64_t windowMs) : burst_(burst), windowMs_(windowMs) {}
    // Records the event and returns true if it is within the limit.
    bool allow(std::int64_t nowMs);

private:
    int burst_;
    std::int64_t windowMs_;
    std::deque<std::int64_t> times_;
};

}  // namespace host
