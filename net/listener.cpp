#include "net/listener.h"

#include "core/error_report.h"
#include "wire/errors.h"

#include <QTcpSocket>

namespace net {

Listener::Listener(QObject *parent) : QObject(parent)
{
    server_.setListenBacklogSize(5);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            if (onAccept_)
                core::errorreport::guard([&] { onAccept_(socket); });
            else
                socket->deleteLater();
        }
    });
}

void Listener::listen(quint16 port)
{
    if (server_.listen(QHostAddress::AnyIPv4, port))
        return;
    const auto error = server_.serverError();
    if (error == QAbstractSocket::AddressInUseError || error == QAbstractSocket::SocketAccessError
        || error == QAbstractSocket::SocketAddressNotAvailableError)
        throw wire::err::AppError(wire::err::kBindError);
    throw wire::err::AppError(wire::err::kListenError);
}

}  // namespace net
