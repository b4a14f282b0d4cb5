#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace app {

namespace {
// How long a later copy waits for the running one to take its request.
constexpr int kRequestWaitMs = 5000;

// A local socket's path may not pass about a hundred bytes, and a runtime
// folder can be longer: the socket goes to the temporary folder under a name
// made from the folder, the same for every copy of one user.
QString socketPathFor(const QString &folder)
{
    const QByteArray hash = QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha256);
    return QDir(QDir::tempPath()).filePath("tesserin-dominoes-" + QString::fromLatin1(hash.toHex().left(16)) + ".sock");
}
}  // namespace

SingleInstance::SingleInstance(const QString &folder)
    : lockPath_(QDir(folder).filePath("tesserin-dominoes.lock")), socketPath_(socketPathFor(folder))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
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
    if (socket.waitForConnected(kRequestWaitMs)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(kRequestWaitMs);
        socket.disconnectFromServer();
    }
    return false;
}

void SingleInstance::listen(std::function<void()> raise)
{
    server_ = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(socketPath_);  // we hold the lock: any socket file is stale
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // The game runs on; only bringing it forward from a later copy is lost.
        qWarning("Tesserin Dominoes: cannot listen on %s: %s", qPrintable(socketPath_),
                 qPrintable(server_->errorString()));
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this, raise] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            raise();
        }
    });
}

}  // namespace app
