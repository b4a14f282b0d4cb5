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
// peer does not read, cuts it off. It reads only as far ahead as
// limits::kReadAheadBytes, so an owner that stops taking messages (its read
// gate shut) slows the peer down by TCP's own flow control.
class Connection : public QObject {
    Q_OBJECT
public:
    using MessageHandler = std::function<void(std::string message)>;
    using ClosedHandler = std::function<void()>;
    using UnreachableHandler = std::function<void(const QString &why)>;
    using ReadGate = std::function<bool()>;

    // Why this side cut the connection; None when it was simply closed.
    enum class Cut { None, MessageTooLong, PeerNotReading };

    // A client connection; open() starts connecting.
    explicit Connection(QObject *parent = nullptr);
    // Adopts a socket accepted by a Listener.
    explicit Connection(QTcpSocket *accepted, QObject *parent = nullptr);

    void open(const QString &host, quint16 port);
    // Throws core::err::AppError("Send - Socket Not Connected") when not connected.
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

    // Asked before each message is taken: while it says no, nothing more is
    // read until resume(). Without a gate every message is taken at once.
    void setReadGate(ReadGate open) { readGate_ = std::move(open); }
    // Reads on after the gate said no; the owner calls it when it has room.
    void resume();
    // The gate said no when the connection last read: messages may be waiting.
    bool paused() const { return paused_; }

    // Keep-alive probing so a vanished peer is noticed in about a minute; for
    // a connection still being opened, from the moment it connects.
    void enableKeepAlive();

private:
    void attach();
    void applyKeepAlive();
    void readAll();
    // Takes the next whole message out of what was read. False when there is
    // none yet, or when the peer went past the message size (then cut off).
    bool takeMessage(std::string &message);
    void cutOff(Cut why);
    void unreachable(const QString &why);
    void finish();

    QTcpSocket *socket_;
    QTimer *connectTimer_ = nullptr;
    wire::Framer framer_;
    // A piece read from the socket, framed up to readAt_.
    QByteArray readPiece_;
    qsizetype readAt_ = 0;
    std::uint64_t id_;
    Cut cut_ = Cut::None;
    bool wasOpen_ = false;
    bool finished_ = false;
    bool toldUnreachable_ = false;
    bool keepAlive_ = false;
    bool paused_ = false;
    ReadGate readGate_;
    MessageHandler onMessage_;
    ClosedHandler onClosed_;
    UnreachableHandler onUnreachable_;
};

}  // namespace net
