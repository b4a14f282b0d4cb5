#pragma once
// Failures travel as exceptions with fixed user-facing texts. A handler that
// throws is abandoned; the error report (core/error_report.h) shows the text
// and the event loop goes on.
#include <stdexcept>

namespace core {

namespace err {

struct AppError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace err

}  // namespace core
