/*
 * Exercises net::Listener and net::Connection over real loopback TCP sockets. Each test builds a
 * Pair, which listens on a port, connects a client to it and records every message and close
 * report at both ends. ready() waits until the server side has been accepted and the client
 * reports connected. The tests then check framing at the 0xFF end byte, the read gate with pause
 * and resume, that a close is reported once, the errors for sending unconnected and binding a busy
 * port, and that a peer sending overlong messages or not reading is cut off with the matching Cut
 * reason.
 */
#include "core/app_error.h"
#include "net/connection.h"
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
    void shutGateHoldsTheRestUntilResumed();
    void closingFromEitherSideRunsClosedOnce();
    void sendOnClosedConnectionThrows();
    void hostilePeerIsCutOff_data();
    void hostilePeerIsCutOff();
    void busyPortGivesBindingError();
};

namespace {

// Listening on port 0 lets the system choose a free port, which is read back; the probe server is
// destroyed on return, so the port can be listened on again.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::AnyIPv4, 0);
    return probe.serverPort();
}

// The lambdas below capture this, so messages and close reports land in this Pair's own vectors
// and counters.
struct Pair {
    net::Listener listener;
    // Stays null until the listener accepts, since it is only made inside the accept callback.
    std::unique_ptr<net::Connection> server;
    net::Connection client;
    std::vector<std::string> atServer, atClient;
    // Each counts calls of the onClosed handler; the tests expect exactly 1.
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
        // The client's handlers are set before open(), so nothing arriving early finds them
        // missing.
        client.open("127.0.0.1", port);
    }
    bool ready()
    {
        // Both conditions are needed: a non-null server means the accept ran, and isConnected()
        // covers the client side; events are processed for up to 5 seconds.
        return QTest::qWaitFor([&] { return server && client.isConnected(); }, 5000);
    }
};

}  // namespace

void TestTransport::messagesArriveWholeAndInOrder()
{
    Pair p(freePort());
    QVERIFY(p.ready());
    // Exactly kMessageBytes long, so a message at the limit is still delivered, unlike the "one
    // byte too long" row of hostilePeerIsCutOff.
    std::string big(wire::limits::kMessageBytes, 'a');
    // Two messages in one send; the literal is split after \xFF because a following C would
    // otherwise be read as another hex digit of the escape.
    p.client.send(
        "CMD_pass+2+\xFF"
        "CMD_draw+2+\xFF");
    p.client.send(big + '\xFF');
    // One message over two sends: "CMD_la" and "st+" arrive joined as "CMD_last+", without the end
    // byte.
    p.client.send("CMD_la");
    p.client.send("st+\xFF");
    QVERIFY(QTest::qWaitFor([&] { return p.atServer.size() == 4; }, 5000));
    QCOMPARE(p.atServer[0], std::string("CMD_pass+2+"));
    QCOMPARE(p.atServer[1], std::string("CMD_draw+2+"));
    QCOMPARE(p.atServer[2].size(), big.size());
    QCOMPARE(p.atServer[3], std::string("CMD_last+"));
    QVERIFY(p.server->id() != p.client.id());
}

void TestTransport::shutGateHoldsTheRestUntilResumed()
{
    Pair p(freePort());
    QVERIFY(p.ready());
    std::size_t room = 3;
    // The gate admits messages only while fewer than room have arrived; room is captured by
    // reference, so raising it later opens the gate again.
    p.server->setReadGate([&] { return p.atServer.size() < room; });
    // More than the connection reads ahead, so the rest stays with TCP.
    std::string all;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        all += "CMD_n+" + std::to_string(i) + "+\xFF";
    // At least twice the read-ahead, so some of the stream has to wait in TCP while the connection
    // is paused.
    QVERIFY(all.size() > 2 * wire::limits::kReadAheadBytes);
    p.client.send(all);
    QVERIFY(QTest::qWaitFor([&] { return p.server->paused(); }, 5000));
    // Events run for a further 100 ms to show nothing more gets through while paused.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QCOMPARE(p.atServer.size(), std::size_t(3));
    // Room for a few more at a time, as a queue worked off makes it.
    while (p.atServer.size() < std::size_t(count)) {
        // Room grows in steps of 1000 and is capped at count: after 3 messages room is 1003, and
        // the last step stops at 20000.
        room = std::min<std::size_t>(p.atServer.size() + 1000, count);
        QVERIFY(QTest::qWaitFor(
            [&] {
                // resume() is called on each poll, so the connection restarts however often the
                // gate paused it again on the way to room.
                p.server->resume();
                return p.atServer.size() == room;
            },
            5000));
    }
    for (int i = 0; i < count; ++i)
        QCOMPARE(p.atServer[std::size_t(i)], "CMD_n+" + std::to_string(i) + "+");
    QCOMPARE(p.serverClosed, 0);
}

void TestTransport::closingFromEitherSideRunsClosedOnce()
{
    Pair p(freePort());
    QVERIFY(p.ready());
    p.server->close();
    // A second close on a closed connection must not report again; the count is already 1 right
    // after the first call.
    p.server->close();
    QCOMPARE(p.serverClosed, 1);
    // The client only learns of the close through the socket, so this is awaited.
    QVERIFY(QTest::qWaitFor([&] { return p.clientClosed == 1; }, 5000));

    Pair q(freePort());
    QVERIFY(q.ready());
    q.client.close();
    QVERIFY(QTest::qWaitFor([&] { return q.serverClosed == 1; }, 5000));
    // Whatever the closing still has in the queue is handled: no second report.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCOMPARE(q.serverClosed, 1);
}

void TestTransport::sendOnClosedConnectionThrows()
{
    net::Connection never;
    try {
        never.send("x");
        QFAIL("no error");
    } catch (const core::err::AppError &e) {
        // The error's text is compared in full.
        QCOMPARE(QString(e.what()), QString("Send - Socket Not Connected"));
    }
}

// Registers Cut with the meta-type system so it can be a column of test data.
Q_DECLARE_METATYPE(net::Connection::Cut)

void TestTransport::hostilePeerIsCutOff_data()
{
    using Cut = net::Connection::Cut;
    QTest::addColumn<QByteArrayList>("writes");  // by the client, after a good message
    QTest::addColumn<Cut>("cut");
    const auto max = qsizetype(wire::limits::kMessageBytes);
    const QByteArray huge(4 * max, 'x');
    // Ten times the limit with no end byte at all.
    QTest::newRow("endless message") << QByteArrayList{QByteArray(10 * max, 'e')} << Cut::MessageTooLong;
    QTest::newRow("huge message in one read") << QByteArrayList{huge + '\xFF'} << Cut::MessageTooLong;
    QByteArrayList pieces;
    // Four times the limit in 1000-byte writes, followed by the end byte on its own.
    for (qsizetype at = 0; at < huge.size(); at += 1000)
        pieces << huge.mid(at, 1000);
    pieces << "\xFF";
    QTest::newRow("huge message in many reads") << pieces << Cut::MessageTooLong;
    QTest::newRow("message one byte too long")
        << QByteArrayList{QByteArray(max + 1, 'y') + '\xFF'} << Cut::MessageTooLong;
    // The server sends to a client that never reads.
    QTest::newRow("slow reader") << QByteArrayList{} << Cut::PeerNotReading;
}

void TestTransport::hostilePeerIsCutOff()
{
    using Cut = net::Connection::Cut;
    QFETCH(QByteArrayList, writes);
    QFETCH(Cut, cut);
    Pair p(freePort());
    QVERIFY(p.ready());
    // A good message first, so the test can check it was delivered before the cut.
    p.client.send("CMD_ok+\xFF");
    std::size_t mostPending = 0, mostUnread = 0;
    for (const QByteArray &w : writes) {
        if (p.serverClosed || !p.client.isConnected())
            break;
        p.client.send(w.toStdString());
        // One write at a time reaches the server, so each is read separately.
        (void)QTest::qWaitFor([&] { return p.serverClosed > 0 || p.client.unreadBytes() == 0; }, 5000);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (p.server)
            mostPending = std::max(mostPending, p.server->pendingBytes());
    }
    if (cut == Cut::PeerNotReading) {
        p.client.onMessage({});
        // Stop the client's side from reading: the bytes pile up at the server.
        p.client.findChild<QTcpSocket *>()->setReadBufferSize(1);
        const std::string chunk(64 * 1024, 'r');
        // Up to 2000 chunks of 64 KiB, stopping once the server has closed.
        for (int i = 0; i < 2000 && p.serverClosed == 0; ++i) {
            p.server->send(chunk);
            mostUnread = std::max(mostUnread, p.server->unreadBytes());
            QCoreApplication::processEvents();
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return p.serverClosed == 1; }, 10000));
    QCOMPARE(p.server->cut(), cut);
    QCOMPARE(p.atServer, std::vector<std::string>{"CMD_ok+"});
    // What the server kept stayed within the limits.
    QVERIFY(mostPending <= wire::limits::kMessageBytes);
    // One chunk is allowed beyond kUnreadBytes, since the amount is measured right after a send.
    QVERIFY(mostUnread <= wire::limits::kUnreadBytes + 64 * 1024);
    // A client that reads learns it was cut off.
    if (cut != Cut::PeerNotReading)
        QVERIFY(QTest::qWaitFor([&] { return p.clientClosed == 1; }, 5000));
}

void TestTransport::busyPortGivesBindingError()
{
    // Holds the port so the listener's bind on it fails.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::AnyIPv4, 0));
    net::Listener l;
    try {
        l.listen(holder.serverPort());
        QFAIL("no error");
    } catch (const core::err::AppError &e) {
        QCOMPARE(QString(e.what()), QString("Listen - Error Binding Socket"));
    }
}

// A QCoreApplication without GUI provides the event loop the sockets and qWaitFor need.
QTEST_GUILESS_MAIN(TestTransport)
#include "test_transport.moc"
