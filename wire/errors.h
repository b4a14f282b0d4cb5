#pragma once
// Failures travel as exceptions with fixed user-facing texts. A handler that
// throws is abandoned; the application's error report shows the text and the
// event loop goes on. The host catches what a remote peer's input raises
// (a ConversionError) itself, so a peer can never raise a box on its screen.
#include <stdexcept>
#include <string>

namespace wire {

namespace err {

struct AppError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A field that should be a number is not.
struct ConversionError : AppError {
    explicit ConversionError(const std::string &text)
        : AppError("'" + text + "' is not a valid integer value") {}
};

// A message that does not follow its layout: a missing, extra or
// non-numeric field, or a number out of its range.
struct Malformed : AppError {
    using AppError::AppError;
};

inline constexpr const char *kBindError = "Listen - Error Binding Socket";
inline constexpr const char *kListenError = "Listen - Error Starting Listen";
inline constexpr const char *kNotConnected = "Send - Socket Not Connected";

}  // namespace err

}  // namespace wire
