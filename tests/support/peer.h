#pragma once
// A raw TCP peer for tests of the real program: it cuts what arrives with
// the game's own framer and keeps every message.
#include "wire/framer.h"

#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

class Peer {
public:
    explicit Peer(QTcpSocket *socket = new QTcpSocket) : socket_(socket)
    {
        QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = socket_->readAll();
            std::vector<std::string> cut;
            framer_.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())), cut);
            for (const auto &m : cut)
                messages << QByteArray::fromStdString(m);
        });
    }
    bool connectTo(const QString &host, quint16 port, int ms = 5000)
    {
        socket_->connectToHost(host, port);
        return socket_->waitForConnected(ms);
    }
    void send(const QByteArray &bytes)
    {
        socket_->write(bytes);
        socket_->flush();
    }
    // Waits for a message starting with prefix; returns it or an empty array.
    QByteArray waitFor(const QByteArray &prefix, int ms = 5000)
    {
        QByteArray found;
        (void)QTest::qWaitFor(
            [&] {
                for (const auto &m : messages)
                    if (m.startsWith(prefix)) {
                        found = m;
                        return true;
                    }
                return false;
            },
            ms);
        return found;
    }
    QTcpSocket &socket() { return *socket_; }
    QByteArrayList messages;

private:
    std::unique_ptr<QTcpSocket> socket_;
    wire::Framer framer_;
};
