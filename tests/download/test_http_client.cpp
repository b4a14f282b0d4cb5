/*
 * Checks download::HttpClient against a TestHttpServer on 127.0.0.1. It covers the exact request
 * bytes, the order of headerData, docBegin, docData and finished, and the failure texts for bad
 * statuses, a cut body, a refused connection and an untrusted certificate, plus abort, write
 * failures and the one-transfer limit. Rig owns a server, a client, a Recorder that turns each
 * signal into a line of text, and an in-memory stream the client writes into. Each test starts get
 * and waits up to kDeadlineMs for finished.
 */
#include "download/http_client.h"
#include "http_test_server.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// Needed so Reply and Scheme can be columns of failures_data.
Q_DECLARE_METATYPE(TestHttpServer::Reply)
Q_DECLARE_METATYPE(TestHttpServer::Scheme)

using download::HttpClient;

namespace {

constexpr int kDeadlineMs = 30000;

// Everything a client reported during one transfer, in order.
struct Recorder {
    explicit Recorder(HttpClient &client)
    {
        QObject::connect(&client, &HttpClient::headerData,
                         [this](const QByteArray &line) { events << "header " + line; });
        QObject::connect(&client, &HttpClient::docBegin, [this] { events << "begin"; });
        // docData carries the running total of body bytes, which
        // reportsHeaderLinesBodyStartAndPieces checks rises to 3000.
        QObject::connect(&client, &HttpClient::docData,
                         [this](qint64 n) { events << "data " + QByteArray::number(n); });
        // finished ends a transfer: complete is true on success, and otherwise why holds the
        // reason the failure tests compare.
        QObject::connect(&client, &HttpClient::finished, [this](bool complete, const QString &why) {
            done = true;
            this->complete = complete;
            error = why;
        });
    }
    QList<QByteArray> events;
    bool done = false;
    bool complete = false;
    QString error;
};

// A client, what it reported, and the stream it writes into, against a server.
struct Rig {
    // Members start in declaration order: server, then client, then record, which connects to the
    // client, then stream.
    explicit Rig(TestHttpServer::Reply reply, TestHttpServer::Scheme scheme = TestHttpServer::Scheme::http)
        : server(std::move(reply), scheme)
    {
        // The stream is opened write-only before get; unwritableStreamFails reopens it read-only
        // to make writing fail.
        stream.open(QIODevice::WriteOnly);
    }
    bool get(const QUrl &url) { return client.get(url, &stream); }
    bool finishes()
    {
        // qWaitFor runs the event loop, which the sockets of both client and server need.
        return QTest::qWaitFor([this] { return record.done; }, kDeadlineMs);
    }

    TestHttpServer server;
    HttpClient client;
    Recorder record{client};
    QBuffer stream;
};

QByteArray bodyOf(qsizetype size)
{
    QByteArray body(size, Qt::Uninitialized);
    // Repeats a to z, so shifted or reordered bytes show in a comparison: size 28 gives the
    // alphabet and then "ab".
    for (qsizetype i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + i % 26);
    return body;
}

}  // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sendsExactlyTheRequest();
    void reportsHeaderLinesBodyStartAndPieces();
    void failures_data();
    void failures();
    void abortStopsARunningTransfer();
    void unwritableStreamFails();
    void fullDiskSaysSo();
    void oneTransferAtATime();
};

void TestHttpClient::initTestCase()
{
    // A proxy named by the environment must be ignored: nothing listens there.
    const QByteArray nowhere = unreachableUrl().toString(QUrl::RemovePath).toUtf8();
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "all_proxy", "ALL_PROXY"})
        qputenv(name, nowhere);
}

void TestHttpClient::sendsExactlyTheRequest()
{
    Rig rig(TestHttpServer::ok("x"));
    QVERIFY(rig.get(rig.server.url()));
    QVERIFY(rig.finishes());
    QVERIFY2(rig.record.complete, qPrintable(rig.record.error));
    // The server keeps every byte received, so an added, missing or reordered header line fails
    // the comparison.
    const QByteArray expected = "GET /lobby/vlbsetup.exe HTTP/1.0\r\n"
                                "Host: 127.0.0.1:" + QByteArray::number(rig.server.url().port()) + "\r\n"
                                "User-Agent: Mozilla/3.0 (compatible)\r\n"
                                "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                                "\r\n";
    QCOMPARE(rig.server.request(), expected);
}

void TestHttpClient::reportsHeaderLinesBodyStartAndPieces()
{
    const QByteArray body = bodyOf(3000);
    TestHttpServer::Reply reply = TestHttpServer::ok(body);
    reply.pieceSize = 1000;
    Rig rig(reply);
    QVERIFY(rig.get(rig.server.url()));
    QVERIFY(rig.finishes());
    QVERIFY2(rig.record.complete, qPrintable(rig.record.error));
    QVERIFY(!rig.client.running());
    QCOMPARE(rig.stream.data(), body);
    QCOMPARE(rig.client.receivedCount(), qint64(3000));

    // Header lines arrive one per signal without their CRLF, all before docBegin.
    const QList<QByteArray> head{"header HTTP/1.0 200 OK", "header Server: test",
                                 "header Content-Type: application/octet-stream", "header Content-Length: 3000",
                                 "begin"};
    const QList<QByteArray> &events = rig.record.events;
    QCOMPARE(events.mid(0, head.size()), head);
    // Pieces may arrive merged or split, but each report adds to the last.
    qint64 last = 0;
    for (const QByteArray &event : events.mid(head.size())) {
        QVERIFY2(event.startsWith("data "), event.constData());
        // mid(5) skips the "data " prefix.
        const qint64 count = event.mid(5).toLongLong();
        // Each report is larger than the last, so these are running totals, not piece sizes.
        QVERIFY(count > last);
        last = count;
    }
    QCOMPARE(last, qint64(3000));
}

void TestHttpClient::failures_data()
{
    using Scheme = TestHttpServer::Scheme;
    QTest::addColumn<TestHttpServer::Reply>("reply");
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("bodyBegins");
    const QByteArray page = "<html>gone</html>";
    // Any non-2xx status, 301 included, ends with "HTTP status" and its code, and the body is
    // never begun.
    QTest::newRow("not found") << TestHttpServer::Reply{TestHttpServer::head("404 Not Found", page.size()), page}
                               << Scheme::http << true << "HTTP status 404" << false;
    QTest::newRow("server error") << TestHttpServer::Reply{TestHttpServer::head("500 Oops", page.size()), page}
                                  << Scheme::http << true << "HTTP status 500" << false;
    QTest::newRow("moved") << TestHttpServer::Reply{TestHttpServer::head("301 Moved", page.size()), page}
                           << Scheme::http << true << "HTTP status 301" << false;
    // Content-Length says 1000 but the server closes after 300: the body had begun, and the short
    // end reads "connection lost".
    TestHttpServer::Reply cut = TestHttpServer::ok(bodyOf(1000));
    cut.cutAfter = 300;
    QTest::newRow("cut mid-body") << cut << Scheme::http << true << "connection lost" << true;
    // The server exists, but get goes to a closed port.
    QTest::newRow("unreachable") << TestHttpServer::ok("x") << Scheme::http << false << "connection refused" << false;
    // TLS against the self-signed certificate from untrustedServer.
    QTest::newRow("certificate nobody vouches for")
        << TestHttpServer::ok("x") << Scheme::untrusted << true << "certificate not trusted" << false;
}

void TestHttpClient::failures()
{
    QFETCH(TestHttpServer::Reply, reply);
    QFETCH(TestHttpServer::Scheme, scheme);
    QFETCH(bool, reachable);
    QFETCH(QString, error);
    QFETCH(bool, bodyBegins);
    Rig rig(reply, scheme);
    QVERIFY(rig.get(reachable ? rig.server.url() : unreachableUrl()));
    QVERIFY(rig.finishes());
    QVERIFY(!rig.record.complete);
    QCOMPARE(rig.record.error, error);
    QCOMPARE(rig.record.events.contains("begin"), bodyBegins);
}

void TestHttpClient::abortStopsARunningTransfer()
{
    TestHttpServer::Reply slow = TestHttpServer::ok(bodyOf(1000000));
    // 1,000,000 bytes at 1000 per 20 ms tick would take about 20 s, so the abort lands
    // mid-transfer.
    slow.pieceSize = 1000;
    Rig rig(slow);
    QVERIFY(rig.get(rig.server.url()));
    // Waiting until body bytes arrive makes the abort hit a transfer that is moving.
    QTRY_VERIFY_WITH_TIMEOUT(rig.client.receivedCount() > 0, kDeadlineMs);
    rig.client.abort();
    QVERIFY(rig.finishes());
    QVERIFY(!rig.record.complete);
    QCOMPARE(rig.record.error, QString(HttpClient::kAbortedText));
    // Fewer bytes than the body show the transfer stopped early.
    QVERIFY(rig.client.receivedCount() < 1000000);
}

void TestHttpClient::unwritableStreamFails()
{
    Rig rig(TestHttpServer::ok(bodyOf(100)));
    rig.stream.close();
    // A buffer open only for reading refuses writes, and receivedCount is expected to stay 0.
    rig.stream.open(QIODevice::ReadOnly);
    QVERIFY(rig.get(rig.server.url()));
    QVERIFY(rig.finishes());
    QVERIFY(!rig.record.complete);
    QCOMPARE(rig.record.error, QString("cannot write the file"));
    QCOMPARE(rig.client.receivedCount(), qint64(0));
}

// A device that is always full stands in for a full disk.
void TestHttpClient::fullDiskSaysSo()
{
    // Writes to /dev/full fail for lack of space; opening it unbuffered makes the failure show on
    // the client's write.
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    TestHttpServer server(TestHttpServer::ok(bodyOf(100)));
    HttpClient client;
    Recorder record(client);
    // This test has its own server, client and recorder, since the stream is this file and not
    // Rig's buffer.
    QVERIFY(client.get(server.url(), &full));
    QVERIFY(QTest::qWaitFor([&] { return record.done; }, kDeadlineMs));
    QVERIFY(!record.complete);
    QCOMPARE(record.error, QString("disk full"));
}

void TestHttpClient::oneTransferAtATime()
{
    TestHttpServer::Reply held = TestHttpServer::ok("body");
    // holdBody keeps the first transfer running until sendBody, so the second get comes while the
    // client is busy.
    held.holdBody = true;
    Rig rig(held);
    QBuffer second;
    second.open(QIODevice::WriteOnly);
    QVERIFY(rig.get(rig.server.url()));
    // The second get is refused at once while a transfer runs, and the second buffer is never
    // written.
    QVERIFY(!rig.client.get(rig.server.url(), &second));
    // The body is sent only after the head went out; sendBody with no count sends the rest and
    // closes.
    QTRY_VERIFY_WITH_TIMEOUT(rig.server.answered(), kDeadlineMs);
    rig.server.sendBody();
    QVERIFY(rig.finishes());
    QVERIFY(rig.record.complete);
    QCOMPARE(rig.stream.data(), QByteArray("body"));
    QVERIFY(second.data().isEmpty());
}

// A core application without a GUI, as the sockets need an event loop.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
