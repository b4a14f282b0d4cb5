/*
 * Wraps a QTcpSocket as a message channel. attach() wires the socket's signals once; readyRead
 * leads to readAll, which pulls one framed message at a time through takeMessage and hands it to
 * the owner while the read gate allows. Every path that ends the connection meets in finish, which
 * fires the closed handler at most once and only if the socket had connected. A client connection
 * also arms a single-shot timer in open, and failures before connecting go to unreachable instead
 * of finish.
 */
#include "net/connection.h"

#include "core/app_error.h"
#include "core/error_report.h"
#include "wire/limits.h"
#include "wire/wire.h"

#include <QTimer>

#include <atomic>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace net {

namespace {

// A host that does not answer is given up on well before the system would.
constexpr int kConnectTimeoutMs = 20000;
const char *const kNotConnected = "Send - Socket Not Connected";

// Shared by all connections and atomic, so ids start at 1 and are never handed out twice.
std::uint64_t nextConnectionId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Connection::Connection(QObject *parent) : QObject(parent), socket_(new QTcpSocket(this)), id_(nextConnectionId())
{
    attach();
}

Connection::Connection(QTcpSocket *accepted, QObject *parent)
    : QObject(parent), socket_(accepted), id_(nextConnectionId())
{
    // The accepted socket is deleted with the connection; if it is already connected it counts as
    // open now, so finish can later report its closing.
    socket_->setParent(this);
    wasOpen_ = socket_->state() == QAbstractSocket::ConnectedState;
    attach();
}

void Connection::attach()
{
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_->setReadBufferSize(qint64(wire::limits::kReadAheadBytes));
    // Stops the connect timer and applies keep-alive asked for while there was no descriptor yet.
    connect(socket_, &QTcpSocket::connected, this, [this] {
        wasOpen_ = true;
        if (connectTimer_)
            connectTimer_->stop();
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (keepAlive_)
            applyKeepAlive();
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { core::errorreport::guard([this] { readAll(); }); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { core::errorreport::guard([this] { finish(); }); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        core::errorreport::guard([this] {
            // Before the connection ever opened, an error means the host could not be reached;
            // after, it ends the connection only if the socket is no longer connected.
            if (wasOpen_) {
                if (socket_->state() != QAbstractSocket::ConnectedState)
                    finish();
            } else {
                unreachable(socket_->errorString());
            }
        });
    });
}

void Connection::open(const QString &host, quint16 port)
{
    // The timer is made once and reused by later open calls; starting it again resets the limit.
    if (!connectTimer_) {
        connectTimer_ = new QTimer(this);
        connectTimer_->setSingleShot(true);
        connect(connectTimer_, &QTimer::timeout, this, [this] {
            core::errorreport::guard([this] {
                // A connect that succeeded meanwhile wins over a late timeout.
                if (wasOpen_)
                    return;
                socket_->abort();
                unreachable(tr("Connection timed out"));
            });
        });
    }
    connectTimer_->start(kConnectTimeoutMs);
    socket_->connectToHost(host, port);
}

void Connection::unreachable(const QString &why)
{
    if (connectTimer_)
        connectTimer_->stop();
    // The timer is stopped every time, but the owner is told only once, whether the error or the
    // timeout came first.
    if (toldUnreachable_)
        return;
    toldUnreachable_ = true;
    if (onUnreachable_)
        onUnreachable_(why);
}

// False after finish even if the socket still reports connected.
bool Connection::isConnected() const { return !finished_ && socket_->state() == QAbstractSocket::ConnectedState; }

void Connection::enableKeepAlive()
{
    keepAlive_ = true;
    applyKeepAlive();
}

void Connection::applyKeepAlive()
{
    socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const auto fd = socket_->socketDescriptor();
    // With no descriptor yet (a client still connecting) only the Qt option is set; the connected
    // handler calls this again.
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
        throw core::err::AppError(kNotConnected);
    socket_->write(message.data(), qint64(message.size()));
    // The peer does not read: stop buffering for it. Closed from the event
    // loop, not here, so a caller sending to everyone is not re-entered.
    if (unreadBytes() > wire::limits::kUnreadBytes && cut_ == Cut::None) {
        // Setting cut_ now keeps later sends before the queued call runs from queuing a second
        // cut-off.
        cut_ = Cut::PeerNotReading;
        QMetaObject::invokeMethod(
            this, [this] { core::errorreport::guard([this] { cutOff(cut_); }); }, Qt::QueuedConnection);
    }
}

void Connection::readAll()
{
    // Cleared first; it is set again only if the gate refuses.
    paused_ = false;
    for (;;) {
        // A message handler may close the connection, so finished_ is checked before each message.
        if (finished_)
            return;
        if (readGate_ && !readGate_()) {
            paused_ = true;
            return;
        }
        std::string message;
        if (!takeMessage(message))
            return;
        if (onMessage_)
            onMessage_(std::move(message));
    }
}

void Connection::resume()
{
    if (paused_)
        readAll();
}

bool Connection::takeMessage(std::string &message)
{
    std::vector<std::string> framed;
    for (;;) {
        // A new piece is read only once the previous one is fully framed; an empty read means
        // nothing more is waiting now.
        if (readAt_ == readPiece_.size()) {
            if (!socket_->isReadable())
                return false;
            readPiece_ = socket_->read(qint64(wire::limits::kReadAheadBytes));
            readAt_ = 0;
            if (readPiece_.isEmpty())
                return false;
        }
        // Up to and with the next end byte, so the framer gives one message at most.
        const std::string_view rest(readPiece_.constData() + readAt_, std::size_t(readPiece_.size() - readAt_));
        const std::size_t end = rest.find(char(wire::kEnd));
        // If the end byte sits at index 2 of the rest, piece is 3 and the bytes after it stay for
        // the next pass.
        const std::size_t piece = end == std::string_view::npos ? rest.size() : end + 1;
        readAt_ += qsizetype(piece);
        // A false from feed means the message grew past its limit.
        if (!framer_.feed(rest.substr(0, piece), framed)) {
            cutOff(Cut::MessageTooLong);
            return false;
        }
        // framed holds at most one message, since each piece stops at the first end byte.
        if (!framed.empty()) {
            message = std::move(framed.front());
            return true;
        }
    }
}

void Connection::cutOff(Cut why)
{
    if (finished_)
        return;
    // The reason is kept, so cut() still tells it after the connection has finished.
    cut_ = why;
    close();
}

void Connection::close()
{
    if (finished_)
        return;
    // abort drops output still queued, which is why the server flushes before closing; finish then
    // reports the close.
    socket_->abort();
    finish();
}

void Connection::finish()
{
    // Reached from close, disconnected and socket errors; these flags make the closed handler fire
    // at most once, and never for a socket that never connected.
    if (finished_ || !wasOpen_)
        return;
    finished_ = true;
    if (onClosed_)
        onClosed_();
}

}  // namespace net
