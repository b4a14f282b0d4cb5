#pragma once
// Ends the program on SIGTERM, SIGINT and SIGHUP as the close button does,
// so what is saved at closing is saved then too.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace app {

// One per process: the signal handler can only reach a single instance.
// The handler writes a byte to a pipe; the event loop reads it and calls
// `close`, since a signal handler itself may do almost nothing.
class CloseOnSignal : public QObject {
    Q_OBJECT
public:
    explicit CloseOnSignal(std::function<void()> close, QObject *parent = nullptr);
    ~CloseOnSignal() override;

private:
    void signalled();

    std::function<void()> close_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier *notifier_ = nullptr;
};

}  // namespace app
