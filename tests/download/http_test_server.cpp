/*
 * Runs a loopback HTTP or TLS listener for the download tests that answers a connection with the
 * scripted Reply. onReadyRead gathers request bytes until the blank line that ends the header,
 * writes the head, and then, unless the body is held, calls sendBody. sendBody sends the body at
 * once or starts the pacer. sendPiece writes one piece per pacer tick and closes the socket once
 * the body or its cut point is reached. The connection, the count of bytes sent and the answered
 * flag live in members that sendBody, sendPiece and write share.
 */
#include "http_test_server.h"

#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Pause between body pieces when Reply.pieceSize is set.
constexpr int kPieceIntervalMs = 20;
constexpr const char *kDocumentPath = "/lobby/vlbsetup.exe";
const QByteArray kHeadEnd = "\r\n\r\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A server whose certificate signs itself (TD_TLS_DIR holds it).
std::unique_ptr<QTcpServer> untrustedServer()
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(readFile(TD_TLS_DIR "/untrusted_cert.pem")));
    // The key is read as an elliptic-curve key.
    tls.setPrivateKey(QSslKey(readFile(TD_TLS_DIR "/untrusted_key.pem"), QSsl::Ec));
    server->setSslConfiguration(tls);
    return server;
}
}  // namespace

QByteArray TestHttpServer::head(const QByteArray &status, qsizetype contentLength)
{
    // Content-Length comes from the caller, so a test can announce more than it sends: ok() on
    // 1000 bytes with cutAfter 300 promises 1000 and closes after 300.
    return "HTTP/1.0 " + status + "\r\nServer: test\r\nContent-Type: application/octet-stream\r\n"
           + "Content-Length: " + QByteArray::number(contentLength) + "\r\n\r\n";
}

TestHttpServer::Reply TestHttpServer::ok(const QByteArray &body) { return {head("200 OK", body.size()), body}; }

TestHttpServer::TestHttpServer(Reply reply, Scheme scheme)
    : reply_(std::move(reply)), scheme_(scheme),
      listener_(scheme == Scheme::untrusted ? untrustedServer() : std::make_unique<QTcpServer>()),
      pacer_(new QTimer(this))
{
    // No port is given, so the system picks a free one, which url() reads back.
    listener_->listen(QHostAddress::LocalHost);
    connect(listener_.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::onConnection);
    pacer_->setInterval(kPieceIntervalMs);
    connect(pacer_, &QTimer::timeout, this, &TestHttpServer::sendPiece);
}

QUrl TestHttpServer::url() const
{
    return QUrl(QString("%1://127.0.0.1:%2%3")
                    .arg(scheme_ == Scheme::untrusted ? "https" : "http")
                    .arg(listener_->serverPort())
                    .arg(kDocumentPath));
}

void TestHttpServer::onConnection()
{
    socket_ = listener_->nextPendingConnection();
    connect(socket_, &QTcpSocket::readyRead, this, &TestHttpServer::onReadyRead);
    // A client that leaves stops the pacer, so no more pieces are written.
    connect(socket_, &QTcpSocket::disconnected, pacer_, &QTimer::stop);
}

void TestHttpServer::onReadyRead()
{
    request_ += socket_->readAll();
    // Only the first complete header is answered, while later bytes are still appended to
    // request_.
    if (answered_ || !request_.contains(kHeadEnd))
        return;
    answered_ = true;
    socket_->write(reply_.head);
    if (!reply_.holdBody)
        sendBody();
}

void TestHttpServer::sendBody(qsizetype count)
{
    // A count writes exactly that many bytes and leaves the connection open; a negative count
    // sends the rest, paced if pieceSize is set, and then closes.
    if (count >= 0)
        write(count);
    else if (reply_.pieceSize > 0)
        pacer_->start();
    else
        sendPiece();
}

void TestHttpServer::sendPiece()
{
    const qsizetype end = reply_.cutAfter >= 0 ? reply_.cutAfter : reply_.body.size();
    // A 3000-byte body in pieces of 1000 takes three ticks, the third reaching end and closing;
    // with pieceSize 0 everything up to end goes in one call.
    const qsizetype piece = reply_.pieceSize > 0 ? reply_.pieceSize : end;
    write(qMin(piece, end - sent_));
    if (sent_ >= end) {
        pacer_->stop();
        socket_->disconnectFromHost();  // HTTP/1.0: the end of the connection ends the answer
    }
}

void TestHttpServer::write(qsizetype count)
{
    // mid clips a request past the body's end to what remains.
    socket_->write(reply_.body.mid(sent_, count));
    sent_ += count;
}

QUrl unreachableUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();  // the port is free again and refuses connections
    return QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(kDocumentPath));
}
