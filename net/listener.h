#pragma once
#include <QObject>
#include <QTcpServer>

#include <functional>

namespace net {

// The host's listening socket: all IPv4 addresses, backlog 5.
class Listener : public QObject {
    Q_OBJECT
public:
    using AcceptHandler = std::function<void(QTcpSocket *socket)>;

    explicit Listener(QObject *parent = nullptr);
    // Throws core::err::AppError with the binding or listening error text.
    void listen(quint16 port);
    bool isListening() const { return server_.isListening(); }
    // The handler takes ownership of each accepted socket.
    void onAccept(AcceptHandler handler) { onAccept_ = std::move(handler); }

private:
    QTcpServer server_;
    AcceptHandler onAccept_;
};

}  // namespace net
