#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace app {

PREVINST::PREVINST(const QString &folder)
    : lockPath_(QDir(folder).filePath("tesserin-dominoes.lock")),
      socketPath_(QDir(folder).filePath("tesserin-dominoes.sock"))
{
}

PREVINST::~PREVINST() = default;

bool PREVINST::claim()
{
    QDir().mkpath(QFileInfo(lockPath_).absolutePath());
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() != QLockFile::LockFailedError)
        return true;  // the folder is unusable: better to run than to refuse
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return false;
}

void PREVINST::listen(std::function<void()> raise)
{
    server_ = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(socketPath_);  // we hold the lock: any socket file is stale
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_))
        return;
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this, raise] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            raise();
        }
    });
}

}  // namespace app
