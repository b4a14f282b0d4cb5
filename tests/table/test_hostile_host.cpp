// What a hostile host can do to a player window: each input has a fixed
// outcome, and the window keeps within its limits by its own count of chat
// history lines and queued messages. An honest host's backlog, what a
// window finds after it was stopped a while, is worked off, not cut.
#include "net/connection.h"
#include "tests/table/harness.h"
#include "wire/limits.h"

#include <QFile>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

class TestHostileHost : public QObject {
    Q_OBJECT
private slots:
    void hostileHost_data();
    void hostileHost();
    void fullQueueIsCutOnlyWhenItNeverEmpties_data();
    void fullQueueIsCutOnlyWhenItNeverEmpties();
    void hugeLinesKeepTheHistoryBounded();
    void chatEntryStopsAtTheChatLength();
    void unreachableHostGivesOneLine();
    void vanishedHostIsProbedFor();
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitized = false;
#endif

namespace {

// A fake host on a port the system picks; the window connects to it.
struct FakeHost {
    QTcpServer server;
    QTcpSocket *peer = nullptr;

    FakeHost()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { peer = server.nextPendingConnection(); });
    }
    bool accepted(Harness &h)
    {
        h.w->openGameConnection("127.0.0.1", server.serverPort());
        return QTest::qWaitFor([&] { return peer != nullptr; }, 5000);
    }
    void write(const QByteArray &bytes)
    {
        peer->write(bytes);
        peer->flush();
    }
};

int count(const QString &text, const QString &line) { return int(text.count(line)); }

// What the process holds in memory, in bytes.
qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace

void TestHostileHost::hostileHost_data()
{
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QString>("line");  // the notice the window shows, once
    const auto max = qsizetype(wire::limits::kMessageBytes);
    const QString tooLong = "The host sent a message that is too long. The connection was closed.";
    QTest::newRow("endless message") << QByteArrayList{QByteArray(4 * max, 'e')} << tooLong;
    QTest::newRow("huge message in one read")
        << QByteArrayList{"CMD_chat+" + QByteArray(4 * max, 'x') + '\xFF'} << tooLong;
    QByteArrayList pieces{"CMD_chat+"};
    for (int i = 0; i < 40; ++i)
        pieces << QByteArray(max / 10, 'p');
    pieces << "\xFF";
    QTest::newRow("huge message in many reads") << pieces << tooLong;
}

void TestHostileHost::hostileHost()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(QString, line);
    Harness h;
    h.w->setOutbox({});  // what the window sends goes over the socket
    h.w->show();
    FakeHost host;
    QVERIFY(host.accepted(h));
    host.write("CMD_sendlogininfo+3\xFF");
    // The window's queue runs on the harness's clock.
    const auto until = [&](auto done) {
        return QTest::qWaitFor(
            [&] {
                h.clock.advance(1);
                return done();
            },
            5000);
    };
    QVERIFY(until([&] { return h.w->myseat() == 3; }));
    for (const QByteArray &w : writes) {
        if (host.peer->state() != QAbstractSocket::ConnectedState)
            break;
        host.write(w);
        // One write at a time: the window reads each on its own.
        (void)QTest::qWaitFor([&] { return host.peer->bytesToWrite() == 0; }, 5000);
        QCoreApplication::processEvents();
    }
    QVERIFY(until([&] { return h.w->hostCutOff(); }));
    QCOMPARE(count(h.chatText(), line), 1);
    // The window stays to show why, and the host sees the connection end.
    QVERIFY(h.w->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return host.peer->state() != QAbstractSocket::ConnectedState; }, 5000));
}

void TestHostileHost::fullQueueIsCutOnlyWhenItNeverEmpties_data()
{
    QTest::addColumn<QByteArray>("stream");  // written once, or again and again when endless
    QTest::addColumn<bool>("endless");
    QTest::addColumn<QStringList>("shown");  // lines the window must show
    // Six players chatting at the host's relay limit (15 lines in 10 s each)
    // for the 30 s a laptop was suspended: 360 lines, every other one as
    // long as a chat entry takes. All of it waits at once when it resumes.
    QByteArray backlog;
    QStringList lines;
    const std::string longest(wire::limits::kChatChars, 'w');
    for (int n = 0; n < 60; ++n)
        for (int player = 1; player <= 6; ++player) {
            const std::string head = "P" + std::to_string(player) + " chats: line " + std::to_string(n) + " ";
            const std::string text = n % 2 ? longest : std::string("short");
            backlog += QByteArray::fromStdString(wire::build(wire::msg::to_window::ChatLine{head + text + "|clRed"}));
            lines << QString::fromStdString(head);
        }
    QTest::newRow("six players' chat after 30 s stopped") << backlog << false << lines;
    QByteArray small;
    for (int i = 0; i < 4096; ++i)
        small += "CMD_x+\xFF";
    QTest::newRow("endless small messages") << small << true << QStringList{};
    const QByteArray longMessage = "CMD_x+" + QByteArray(qsizetype(wire::limits::kMessageBytes) - 6, 'l') + '\xFF';
    QTest::newRow("endless longest messages") << longMessage.repeated(8) << true << QStringList{};
}

void TestHostileHost::fullQueueIsCutOnlyWhenItNeverEmpties()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, endless);
    QFETCH(QStringList, shown);
    Harness h;
    h.w->setOutbox({});
    h.w->show();
    FakeHost host;
    QVERIFY(host.accepted(h));
    host.write("CMD_sendlogininfo+3\xFF");
    QVERIFY(QTest::qWaitFor(
        [&] {
            h.clock.advance(1);
            return h.w->myseat() == 3;
        },
        5000));

    const auto allShown = [&] {
        const QString text = h.chatText();
        return std::all_of(shown.begin(), shown.end(), [&](const QString &line) { return text.contains(line); });
    };
    const qint64 before = residentBytes();
    qint64 most = before;
    const std::int64_t start = h.clock.nowMs();
    host.write(stream);
    // Two ticks of the window a turn, one message each; the host tops up
    // what it sends as fast as the window reads.
    const auto ticks = [&] { return std::size_t((h.clock.nowMs() - start) / table::PlayerWindow::kTickMs); };
    while (!h.w->hostCutOff() && ticks() < 2 * wire::limits::kQueueFullMessages) {
        while (endless && host.peer->bytesToWrite() < 256 * 1024)
            host.peer->write(stream);
        QCoreApplication::processEvents();
        h.clock.advance(2);
        most = std::max(most, residentBytes());
        if (!endless && allShown())
            break;
    }
    const QString notice = "The host sent more messages than this window can take. The connection was closed.";
    if (!endless) {
        QVERIFY(!h.w->hostCutOff());
        QVERIFY(allShown());
        QCOMPARE(count(h.chatText(), notice), 0);
        return;
    }
    QVERIFY(h.w->hostCutOff());
    QVERIFY(ticks() >= wire::limits::kQueueFullMessages);
    QCOMPARE(count(h.chatText(), notice), 1);
    // The address sanitizer holds freed memory back, so only a plain build
    // shows what the window really keeps.
    if (!kAddressSanitized)
        QVERIFY2(most - before < 5 * 1024 * 1024, qPrintable(QString("grew by %1 bytes").arg(most - before)));
    QVERIFY(QTest::qWaitFor([&] { return host.peer->state() != QAbstractSocket::ConnectedState; }, 5000));
}

void TestHostileHost::hugeLinesKeepTheHistoryBounded()
{
    Harness h;
    h.login(3);
    QTextDocument *doc = h.w->chat()->mainchat()->document();
    // Each line at the longest the window takes from its host.
    const std::string text(wire::limits::kMessageBytes - 64, 'z');
    int most = 0;
    for (int i = 0; i < 2000; ++i) {
        h.feed(wire::build(wire::msg::to_window::ChatLine{"Bob chats: " + text + "|clRed"}));
        most = std::max(most, doc->blockCount());
    }
    // Every line was shown (folded into pieces), and the pane keeps a few
    // thousand lines at most.
    QVERIFY(h.chatText().remove(u'\n').endsWith(QString::fromStdString(text)));
    QVERIFY(most <= 4000);
    QVERIFY(doc->characterCount() <= 4000 * 2 * wire::limits::kChatChars);
    // The newest line still shows its head in bold and its tail regular.
    QTextBlock last = doc->lastBlock().previous();
    while (!last.text().startsWith("Bob chats:"))
        last = last.previous();
    const QTextFragment head = last.begin().fragment();
    QCOMPARE(head.text(), QString("Bob chats:"));
    QVERIFY(head.charFormat().fontWeight() >= QFont::Bold);
    QVERIFY((++last.begin()).fragment().charFormat().fontWeight() < QFont::Bold);
}

void TestHostileHost::chatEntryStopsAtTheChatLength()
{
    Harness h;
    h.login(1);
    QLineEdit *entry = h.w->chat()->mychat();
    entry->setText(QString(3 * wire::limits::kChatChars, QChar(0x20AC)));  // three UTF-8 bytes each
    QCOMPARE(entry->text().size(), qsizetype(wire::limits::kChatChars));
    h.w->chat()->sendit();
    QCOMPARE(h.sent.size(), std::size_t(1));
    // Whatever the player types fits what the host relays.
    QVERIFY(h.sent.front().size() - 1 <= wire::limits::kPlayerMessageBytes);
}

void TestHostileHost::unreachableHostGivesOneLine()
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    Harness h;
    h.w->show();
    h.w->openGameConnection("127.0.0.1", closedPort);
    const QString line = "The host 127.0.0.1 could not be reached: ";
    QVERIFY(QTest::qWaitFor([&] { return h.chatText().contains(line); }, 10000));
    // Whatever else the failed connect reports is handled: still one line.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    QCOMPARE(count(h.chatText(), line), 1);
    QVERIFY(h.w->isVisible());

    Harness unnamed;
    unnamed.w->openGameConnection("no-such-host.invalid");
    QVERIFY(QTest::qWaitFor([&] { return unnamed.chatText().contains("could not be reached"); }, 15000));
}

void TestHostileHost::vanishedHostIsProbedFor()
{
    Harness h;
    h.w->show();
    FakeHost host;
    QVERIFY(host.accepted(h));
    auto *socket = h.w->findChild<net::Connection *>()->findChild<QTcpSocket *>();
    QVERIFY(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 5000));
    const auto option = [&](int level, int name) {
        int value = -1;
        socklen_t size = sizeof value;
        return ::getsockopt(int(socket->socketDescriptor()), level, name, &value, &size) == 0 ? value : -1;
    };
    // A host machine gone without a word is given up on within about a minute.
    QCOMPARE(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    const int idle = option(IPPROTO_TCP, TCP_KEEPIDLE), interval = option(IPPROTO_TCP, TCP_KEEPINTVL),
              probes = option(IPPROTO_TCP, TCP_KEEPCNT);
    QVERIFY(idle > 0 && interval > 0 && probes > 0);
    QVERIFY(idle + interval * probes <= 75);
}

QTEST_MAIN(TestHostileHost)
#include "test_hostile_host.moc"
