// The real executable joins a host whose six players chat as much as the
// host's relay limits allow, and is stopped a while (as a suspended laptop
// is) and resumed: it keeps its connection and catches up with the chat.
#include "core/app_error.h"
#include "host/server.h"
#include "net/connection.h"
#include "tests/support/game_process.h"
#include "tests/support/window_probe.h"
#include "wire/limits.h"
#include "wire/messages.h"
#include "wire/version.h"

#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <vector>

class TestStoppedWindow : public QObject {
    Q_OBJECT
private slots:
    void resumedWindowCatchesUpWithAChattyHost();
};

namespace {

// The host's clock runs this much faster than real time, so its relay
// limits allow this much more chat per real second; the window keeps real time.
constexpr int kHostClockRate = 10;
// How long the window is stopped, on the host's clock.
constexpr int kStoppedHostMs = 30000;
constexpr int kRelayBurst = 15;        // the host's relay allowance ...
constexpr int kRelayWindowMs = 10000;  // ... per this time, per connection

struct Player {
    net::Connection conn;
    QStringList got;
    int slot = 0;

    Player()
    {
        conn.onMessage([this](std::string m) {
            if (m.starts_with("CMD_sendlogininfo+"))
                slot = std::stoi(m.substr(18));
            got << QString::fromStdString(m);
        });
        conn.open("127.0.0.1", wire::kGamePort);
    }
};

}  // namespace

void TestStoppedWindow::resumedWindowCatchesUpWithAChattyHost()
{
    qputenv("TD_CLOCK_RATE", QByteArray::number(kHostClockRate));
    host::Server server([] { return 60000; }, std::string(wire::kVersion));
    qunsetenv("TD_CLOCK_RATE");
    QVERIFY(QTest::qWaitFor(
        [&] {
            try {
                server.startListening();
                return true;
            } catch (const core::err::AppError &) {
                return false;  // another test's host is still going away
            }
        },
        20000));
    std::vector<std::unique_ptr<Player>> players;
    for (int n = 1; n <= 6; ++n) {
        players.push_back(std::make_unique<Player>());
        Player &p = *players.back();
        QVERIFY(QTest::qWaitFor([&] { return p.slot == n; }, 5000));
        p.conn.send(wire::build(wire::msg::to_host::Login{n, std::string(wire::kVersion), "P" + std::to_string(n)}));
    }
    Player &first = *players.front();

    QTemporaryDir dir(QDir::currentPath() + "/stopped-XXXXXX");
    GameProcess window(dir.filePath("home"), {"Win", "127.0.0.1", "false"});
    auto env = window.process.processEnvironment();
    env.insert("TD_PROBE", dir.filePath("probe"));
    window.process.setProcessEnvironment(env);
    window.start();
    WindowProbe probe;
    QVERIFY(probe.connectTo(dir.filePath("probe")));
    const auto chat = [&] { return probe.dump().value("Tchat/mainchat").text; };
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("You are spying."); }, 15000));

    QCOMPARE(::kill(pid_t(window.process.processId()), SIGSTOP), 0);
    // Every player sends its whole allowance of the longest lines, once per
    // relay window, for as long as the window is stopped. Each round goes
    // once the host has relayed all of the one before and the allowance has
    // renewed since.
    const auto relayed = [&] { return first.got.filter(QRegularExpression("^CMD_chat\\+")); };
    const std::string text(wire::limits::kChatChars, 'w');
    qsizetype sent = 0;
    for (int round = 0; round * kRelayWindowMs <= kStoppedHostMs; ++round) {
        if (round > 0)
            QTest::qWait(kRelayWindowMs / kHostClockRate + 100);
        for (auto &p : players)
            for (int i = 0; i < kRelayBurst; ++i, ++sent) {
                const std::string line = std::to_string(round) + "-" + std::to_string(i) + " " + text;
                p->conn.send(wire::build(wire::msg::to_host::Chat{p->slot, wire::msg::withColour(line, "clRed")}));
            }
        QVERIFY(QTest::qWaitFor([&] { return relayed().size() == sent; }, 20000));
    }
    QVERIFY(sent > qsizetype(wire::limits::kQueuedMessages));  // more than the window's queue holds
    QCOMPARE(::kill(pid_t(window.process.processId()), SIGCONT), 0);

    // The last line relayed shows up, and the host never lost the window.
    const QString last = relayed().last().mid(QString("CMD_chat+").size()).section(' ', 0, 2);
    QVERIFY(QTest::qWaitFor([&] { return chat().contains(last); }, 60000));
    const QString shown = chat();
    QVERIFY(!shown.contains("The connection was closed."));
    for (const auto &p : players)
        QVERIFY(p->got.filter(QRegularExpression("^CMD_playerdisconnected\\+")).isEmpty());
    QCOMPARE(window.process.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestStoppedWindow)
#include "test_stopped_window.moc"
