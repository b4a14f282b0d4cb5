/*
 * Accepts TCP connections on all IPv4 addresses and passes each to the accept handler, turning a
 * failed listen into an AppError whose text tells a binding problem from any other.
 */
#include "net/listener.h"

#include "core/app_error.h"
#include "core/error_report.h"

#include <QTcpSocket>

namespace net {

namespace {
const char *const kBindError = "Listen - Error Binding Socket";
const char *const kListenError = "Listen - Error Starting Listen";
}  // namespace

Listener::Listener(QObject *parent) : QObject(parent)
{
    server_.setListenBacklogSize(5);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection on each signal; with no handler set, the socket is
        // deleted later instead.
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
    // Port in use, no permission or an address not available count as binding errors; anything
    // else as a listen error.
    if (error == QAbstractSocket::AddressInUseError || error == QAbstractSocket::SocketAccessError
        || error == QAbstractSocket::SocketAddressNotAvailableError)
        throw core::err::AppError(kBindError);
    throw core::err::AppError(kListenError);
}

}  // namespace net
