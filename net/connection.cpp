#include "net/connection.h"

#include "wire/error_report.h"
#include "wire/errors.h"

#include <sys/socket.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <atomic>
#include <vector>

namespace net {

namespace {
std::uint64_t nextConnectionId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Connection::Connection(QObject *parent)
    : QObject(parent), socket_(new QTcpSocket(this)), framer_(SIZE_MAX), id_(nextConnectionId())
{
    attach();
}

Connection::Connection(QTcpSocket *accepted, QObject *parent)
    : QObject(parent), socket_(accepted), framer_(SIZE_MAX), id_(nextConnectionId())
{
    socket_->setParent(this);
    wasOpen_ = socket_->state() == QAbstractSocket::ConnectedState;
    attach();
}

void Connection::attach()
{
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        wasOpen_ = true;
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { wire::errorreport::guard([this] { readAll(); }); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { wire::errorreport::guard([this] { finish(); }); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A refused or failed connect is only noticed, never reported.
        if (wasOpen_ && socket_->state() != QAbstractSocket::ConnectedState)
            wire::errorreport::guard([this] { finish(); });
    });
}

void Connection::open(const QString &host, quint16 port) { socket_->connectToHost(host, port); }

bool Connection::isConnected() const
{
    return !finished_ && socket_->state() == QAbstractSocket::ConnectedState;
}

QString Connection::peerAddress() const { return socket_->peerAddress().toString(); }

void Connection::setLimits(std::size_t maxPending, std::size_t maxOutput)
{
    framer_ = wire::Framer(maxPending);
    maxOutput_ = maxOutput;
}

void Connection::enableKeepAlive()
{
    socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const auto fd = socket_->socketDescriptor();
    if (fd < 0)
        return;
    // Idle 30 s, then 3 probes 10 s apart: a vanished peer is cut within ~60 s.
    int idle = 30, interval = 10, count = 3;
    setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(int(fd), IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

void Connection::send(std::string_view message)
{
    if (!isConnected())
        throw wire::err::AppError(wire::err::kNotConnected);
    socket_->write(message.data(), qint64(message.size()));
    // The peer does not read: stop buffering for it. Closed from the event
    // loop, not here, so a caller sending to everyone is not re-entered.
    if (maxOutput_ && std::size_t(socket_->bytesToWrite()) > maxOutput_)
        QMetaObject::invokeMethod(this, [this] { wire::errorreport::guard([this] { close(); }); }, Qt::QueuedConnection);
}

void Connection::readAll()
{
    if (finished_)
        return;
    const QByteArray bytes = socket_->readAll();
    std::vector<std::string> messages;
    const bool ok = framer_.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())), messages);
    for (auto &m : messages) {
        if (finished_)
            return;
        if (onMessage_)
            onMessage_(std::move(m));
    }
    if (!ok)
        close();
}

void Connection::close()
{
    if (finished_)
        return;
    socket_->abort();
    finish();
}

void Connection::finish()
{
    if (finished_ || !wasOpen_)
        return;
    finished_ = true;
    if (onClosed_)
        onClosed_();
}

}  // namespace net
