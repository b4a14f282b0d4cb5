/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call from the event loop. The constructor opens a
 * non-blocking pipe, stores its write end where the handler can reach it, and watches the read end
 * with a notifier. The handler writes one byte, and signalled empties the pipe and calls close.
 * The destructor restores the default actions before the pipe is closed.
 */
#include "app/close_on_signal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void onSignal(int)
{
    // Saved and restored because write may change errno under the code the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

CloseOnSignal::CloseOnSignal(std::function<void()> close, QObject *parent) : QObject(parent), close_(std::move(close))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // no pipe: the signals keep their default action
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignal::signalled);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        sigaction(s, &action, nullptr);
}

CloseOnSignal::~CloseOnSignal()
{
    if (pipe_[0] < 0)
        return;
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    writeEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void CloseOnSignal::signalled()
{
    char drained[16];
    // The read end is non-blocking, so this loop ends at -1 once the pipe is empty.
    while (::read(pipe_[0], drained, sizeof drained) > 0) {
    }
    close_();
}

}  // namespace app
