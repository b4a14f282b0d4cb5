#pragma once
#include "wire/framer.h"

#include <QObject>
#include <QTcpSocket>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {

// One TCP connection carrying game messages: sends whole messages in order,
// cuts what arrives into messages, and reports its closing exactly once (the
// "Socket Closed" path) whichever side closed it. Limits guard the host
// against a peer that never ends a message or never reads.
class Connection : public QObject {
    Q_OBJECT
public:
    using MessageHandler = std::function<void(std::string message)>;
    using ClosedHandler = std::function<void()>;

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
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    QString peerAddress() const;

    void onMessage(MessageHandler handler) { onMessage_ = std::move(handler); }
    void onClosed(ClosedHandler handler) { onClosed_ = std::move(handler); }

    // Pending bytes without an end byte, and bytes waiting for the peer to
    // read, past which the connection is cut.
    void setLimits(std::size_t maxPending, std::size_t maxOutput);
    // Keep-alive probing so a vanished peer is noticed in about a minute.
    void enableKeepAlive();

private:
    void attach();
    void readAll();
    void finish();

    QTcpSocket *socket_;
    wire::Framer framer_;
    std::size_t maxOutput_ = 0;  // 0: unlimited
    std::uint64_t id_;
    int tag_ = 0;
    bool wasOpen_ = false;
    bool finished_ = false;
    MessageHandler onMessage_;
    ClosedHandler onClosed_;
};

}  // namespace net
