#pragma once
#include "wire/framer.h"

#include <QObject>
#include <QTcpSocket>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QTimer;

namespace net {

// One TCP connection carrying game messages: sends whole messages in order,
// cuts what arrives into messages, and reports its closing exactly once (the
// "Socket Closed" path) whichever side closed it. Every connection holds its
// peer to the limits of wire/limits.h: a message too long, or output the
// peer does not read, cuts it off.
class Connection : public QObject {
    Q_OBJECT
public:
    using MessageHandler = std::function<void(std::string message)>;
    using ClosedHandler = std::function<void()>;
    using UnreachableHandler = std::function<void(const QString &why)>;

    // Why this side cut the connection; None when it was simply closed.
    enum class Cut { None, MessageTooLong, PeerNotReading };

    // A client connection; open() starts connecting.
    explicit Connection(QObject *parent = nullptr);
    // Adopts a socket accepted by a Listener.
    explicit Connection(QTcpSocket *accepted, QObject *parent = nullptr);

    void open(const QString &host, quint16 port);
    // Throws wire::err::AppError("Send - Socket Not Connected") when not connected.
    void send(std::string_view message);
    // Closes the connection; the closed handler runs (once) if it was open.
    void close();

    bool isConnected() const;
    // Unique for the process and never reused, unlike slot numbers.
    std::uint64_t id() const { return id_; }
    Cut cut() const { return cut_; }
    // What the connection keeps for its peer: bytes of an unfinished message,
    // and bytes sent that the peer has not taken yet.
    std::size_t pendingBytes() const { return framer_.pendingSize(); }
    std::size_t unreadBytes() const { return std::size_t(socket_->bytesToWrite()); }

    void onMessage(MessageHandler handler) { onMessage_ = std::move(handler); }
    void onClosed(ClosedHandler handler) { onClosed_ = std::move(handler); }
    // A connect started by open() failed or timed out; told once.
    void onUnreachable(UnreachableHandler handler) { onUnreachable_ = std::move(handler); }

    // Keep-alive probing so a vanished peer is noticed in about a minute; for
    // a connection still being opened, from the moment it connects.
    void enableKeepAlive();

private:
    void attach();
    void applyKeepAlive();
    void readAll();
    void cutOff(Cut why);
    void unreachable(const QString &why);
    void finish();

    QTcpSocket *socket_;
    QTimer *connectTimer_ = nullptr;
    wire::Framer framer_;
    std::uint64_t id_;
    Cut cut_ = Cut::None;
    bool wasOpen_ = false;
    bool finished_ = false;
    bool toldUnreachable_ = false;
    bool keepAlive_ = false;
    MessageHandler onMessage_;
    ClosedHandler onClosed_;
    UnreachableHandler onUnreachable_;
};

}  // namespace net
