#pragma once
// An HTTP server on 127.0.0.1 for the download tests: it records what the
// client sends and answers every connection with one scripted reply.
#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;
class QTimer;

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        QByteArray head;  // status line, header fields and the blank line
        QByteArray body;
        qsizetype cutAfter = -1;  // close after this many body bytes; -1 sends it all
        bool holdBody = false;    // send the body only once sendBody() is called
        int pieceSize = 0;        // 0 sends the body at once, else a piece per tick
    };

    static QByteArray head(const QByteArray &status, qsizetype contentLength);
    // A 200 answer of head() with the whole body.
    static Reply ok(const QByteArray &body);

    // untrusted: HTTPS with a certificate that nobody vouches for.
    enum class Scheme { http, untrusted };

    explicit TestHttpServer(Reply reply, Scheme scheme = Scheme::http);
    QUrl url() const;  // http://127.0.0.1:PORT/lobby/vlbsetup.exe, or https://
    QByteArray request() const { return request_; }
    bool answered() const { return answered_; }
    // Sends a held body: count more bytes, or, by default, the rest and the end.
    void sendBody(qsizetype count = -1);

private:
    void onConnection();
    void onReadyRead();
    void sendPiece();
    void write(qsizetype count);

    Reply reply_;
    Scheme scheme_;
    std::unique_ptr<QTcpServer> listener_;
    QTcpSocket *socket_ = nullptr;
    QTimer *pacer_ = nullptr;
    QByteArray request_;
    qsizetype sent_ = 0;
    bool answered_ = false;
};

// The URL of a port on which nothing listens.
QUrl unreachableUrl();
