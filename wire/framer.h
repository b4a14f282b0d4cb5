#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

// Cuts a byte stream into messages at each end byte; bytes after the last end
// byte stay pending for the next read. The pending text is capped so a peer
// that never sends an end byte cannot grow it without bound.
class Framer {
public:
    explicit Framer(std::size_t maxPending = 64 * 1024) : maxPending_(maxPending) {}

    // Appends the bytes and moves every complete message to out. Returns
    // false when the pending text went past the cap (it is then discarded).
    bool feed(std::string_view bytes, std::vector<std::string> &out);
    std::size_t pendingSize() const { return pending_.size(); }

private:
    std::string pending_;
    std::size_t maxPending_;
};

}  // namespace wire
