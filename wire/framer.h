#pragma once
#include "wire/limits.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

// Cuts a byte stream into messages at each end byte; bytes after the last end
// byte stay pending for the next read. Every message is held to a size,
// however its bytes arrive, so a peer that never sends an end byte or sends
// one huge message cannot make the receiver keep it.
class Framer {
public:
    explicit Framer(std::size_t maxMessage = limits::kMessageBytes) : maxMessage_(maxMessage) {}

    // Moves every complete message to out. Returns false at the first message
    // (complete or not) longer than the cap; what follows it is discarded.
    bool feed(std::string_view bytes, std::vector<std::string> &out);
    std::size_t pendingSize() const { return pending_.size(); }

private:
    std::string pending_;
    std::size_t maxMessage_;
};

}  // namespace wire
