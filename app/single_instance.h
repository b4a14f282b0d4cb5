#pragma once
#include <QString>

#include <functional>
#include <memory>

class QLockFile;
class QLocalServer;

namespace app {

// One copy per user: a lock file in the runtime folder marks the running copy
// (a crash leaves a stale lock that the next start takes over), and a local
// socket beside it lets a second copy ask the first to come to the front.
class SingleInstance {
public:
    explicit SingleInstance(const QString &folder);
    ~SingleInstance();

    // True for the first copy. A later copy has already asked the first one
    // to come forward when this returns false. Needs no event loop.
    bool claim();
    // First copy only, once the event loop exists: calls raise for each
    // request of a later copy.
    void listen(std::function<void()> raise);

private:
    QString lockPath_, socketPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace app
