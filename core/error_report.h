#pragma once
// The central error report: an error raised in an event handler abandons that
// handler, its text is shown, and the event loop goes on. Qt must never see
// an exception, so every entry point from the event loop runs inside guard().
#include <functional>
#include <string>

namespace core {

namespace errorreport {

using Reporter = std::function<void(const std::string &text)>;

// Replaces how errors are shown (the application sets a message box; the
// default writes to stderr). Returns the previous reporter.
Reporter setReporter(Reporter reporter);
void report(const std::string &text);
// Runs fn; an exception it throws is reported and swallowed.
void guard(const std::function<void()> &fn);

}  // namespace errorreport

}  // namespace core
