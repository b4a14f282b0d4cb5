#include "net/connection.h"
#include "wire/errors.h"
#include "net/listener.h"
#include "wire/limits.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

// Real loopback sockets, on a port the system picks.
class TestTransport : public QObject {
    Q_OBJECT
private slots:
    void messagesArriveWholeAndInOrder();
    void closingFromEitherSideRunsClosedOnce();
    void sendOnClosedConnectionThrows();
    void endlessMessageIsCutOff();
    void busyPortGivesBindingError();
};

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::AnyIPv4, 0);
    return probe.serverPort();
}

struct Pair {
    net::Listener listener;
    std::unique_ptr<net::Connection> server;
    net::Connection client;
    std::vector<std::string> atServer, atClient;
    int serverClosed = 0, clientClosed = 0;

    explicit Pair(quint16 port)
    {
        listener.listen(port);
        listener.onAccept([this](QTcpSocket *s) {
            server = std::make_unique<net::Connection>(s);
            server->onMessage([this](std::string m) { atServer.push_back(std::move(m)); });
            server->onClosed([this] { ++serverClosed; });
        });
        client.onMessage([this](std::string m) { atClient.push_back(std::move(m)); });
        client.onClosed([this] { ++clientClosed; });
        client.open("127.0.0.1", port);
    }
    bool ready() { return QTest::qWaitFor([&] { return server && client.isConnected(); }, 5000); }
};

}  // namespace

void TestTransport::messagesArriveWholeAndInOrder()
{
    Pair p(freePort());
    QVERIFY(p.ready());
    std::string big(wire::limits::kMessageBytes, 'a');
    p.client.send("CMD_pass+2+\xFF" "CMD_draw+2+\xFF");
    p.client.send(big + '\xFF');
    p.client.send("CMD_la");
    p.client.send("st+\xFF");
    QVERIFY(QTest::qWaitFor([&] { return p.atServer.size() == 4; }, 5000));
    QCOMPARE(p.atServer[0], std::string("CMD_pass+2+"));
    QCOMPARE(p.atServer[1], std::string("CMD_draw+2+"));
    QCOMPARE(p.atServer[2].size(), big.size());
    QCOMPARE(p.atServer[3], std::string("CMD_last+"));
    QVERIFY(p.server->id() != p.client.id());
}

void TestTransport::closingFromEitherSideRunsClosedOnce()
{
    Pair p(freePort());
    QVERIFY(p.ready());
    p.server->close();
    p.server->close();
    QCOMPARE(p.serverClosed, 1);
    QVERIFY(QTest::qWaitFor([&] { return p.clientClosed == 1; }, 5000));

    Pair q(freePort());
    QVERIFY(q.ready());
    q.client.close();
    QVERIFY(QTest::qWaitFor([&] { return q.serverClosed == 1; }, 5000));
    QTest::qWait(50);
    QCOMPARE(q.serverClosed, 1);
}

void TestTransport::sendOnClosedConnectionThrows()
{
    net::Connection never;
    try {
        never.send("x");
        QFAIL("no error");
    } catch (const wire::err::AppError &e) {
        QCOMPARE(QString(e.what()), QString("Send - Socket Not Connected"));
    }
}

void TestTransport::endlessMessageIsCutOff()
{
    Pair p(freePort());
    QVERIFY(p.ready());
    p.client.send("CMD_ok+\xFF");
    p.client.send(std::string(100 * 1024, 'x'));
    QVERIFY(QTest::qWaitFor([&] { return p.serverClosed == 1; }, 5000));
    QCOMPARE(p.atServer, std::vector<std::string>{"CMD_ok+"});
    QVERIFY(QTest::qWaitFor([&] { return p.clientClosed == 1; }, 5000));
}

void TestTransport::busyPortGivesBindingError()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::AnyIPv4, 0));
    net::Listener l;
    try {
        l.listen(holder.serverPort());
        QFAIL("no error");
    } catch (const wire::err::AppError &e) {
        QCOMPARE(QString(e.what()), QString("Listen - Error Binding Socket"));
    }
}

QTEST_GUILESS_MAIN(TestTransport)
#include "test_transport.moc"
