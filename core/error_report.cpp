/*
 * Keeps one process-wide reporter, which writes to stderr until setReporter() replaces it;
 * report() hands it the text, and guard() turns any exception into a report.
 */
#include "core/error_report.h"

#include <cstdio>
#include <exception>

namespace core {

namespace errorreport {
namespace {

Reporter &current()
{
    // A function-local static is built on first use, so reporting works before anything is set up.
    static Reporter reporter = [](const std::string &text) { std::fprintf(stderr, "error: %s\n", text.c_str()); };
    return reporter;
}

}  // namespace

Reporter setReporter(Reporter reporter)
{
    Reporter old = std::move(current());
    current() = std::move(reporter);
    return old;
}

void report(const std::string &text) { current()(text); }

void guard(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        report(e.what());
    } catch (...) {
        report("Unknown error");
    }
}

}  // namespace errorreport

}  // namespace core
