#pragma once
// Errors of the message format. A message that does not follow its layout
// raises Malformed; the host catches what a remote peer's input raises
// itself, so a peer can never raise a box on its screen.
#include <stdexcept>

namespace wire {

namespace err {

// A message that does not follow its layout: a missing, extra or
// non-numeric field, or a number out of its range.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace err

}  // namespace wire
