/*
 * Runs a real host::Server listening on loopback port 7772 and connects Client objects to it
 * through net::Connection, waiting for the expected messages with QTest::qWaitFor and 5 s limits.
 * Each test starts its own host through startHost, and ThreeAtTable adds three logged-in clients
 * and a started game. The tests check five things. The host ignores moves and removals sent from
 * the wrong connection, and it cuts off an unterminated message and a flood without disturbing
 * others. It also closes a connection that never logs in and sends CMD_full to a tenth client.
 * Finally, each round's revealed seed matches its commitment and the deal Ann received.
 */
#include "core/app_error.h"
#include "deal/commitment.h"
#include "deal/deal.h"
#include "host/server.h"
#include "net/connection.h"
#include "wire/messages.h"
#include "wire/version.h"

#include <QTest>

#include <memory>

// The host on real loopback sockets, port 7772.
class TestHostNetwork : public QObject {
    Q_OBJECT
private slots:
    void spoofedRemovalAndMoveAreIgnored();
    void endlessMessageAndFloodAreCutOff();
    void idleUnloggedConnectionIsClosed();
    void tenthConnectionIsToldFull();
    void roundsAreDealtFromFreshSeedsAndRevealed();
};

namespace {

// One client connection; got records every message in arrival order.
struct Client {
    net::Connection conn;
    QStringList got;
    bool closed = false;
    // Stays 0 until the host sends a sendlogininfo message assigning a slot.
    int slot = 0;

    Client()
    {
        conn.onMessage([this](std::string m) {
            got << QString::fromStdString(m);
            // "CMD_sendlogininfo+" is 18 characters, so stoi reads the slot number that follows
            // it.
            if (m.starts_with("CMD_sendlogininfo+"))
                slot = std::stoi(m.substr(18));
        });
        conn.onClosed([this] { closed = true; });
        conn.open("127.0.0.1", 7772);
    }
    bool admitted()
    {
        // Waits up to 5 s for a slot or a close; a close without a slot counts as not admitted.
        return QTest::qWaitFor([this] { return slot != 0 || closed; }, 5000) && slot != 0;
    }
    void login(const std::string &name)
    {
        conn.send(wire::build(wire::msg::to_host::Login{slot, std::string(wire::kVersion), name}));
    }
    bool waitFor(const QString &prefix)
    {
        // The prefix is escaped so each + in a CMD prefix matches literally instead of acting as a
        // quantifier.
        return QTest::qWaitFor(
            [&] { return !got.filter(QRegularExpression("^" + QRegularExpression::escape(prefix))).isEmpty(); }, 5000);
    }
    QStringList with(const QString &prefix) const
    {
        return got.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
    }
};

// Logs in only when admitted; a refused client is still returned so its closed flag and messages
// can be checked.
std::unique_ptr<Client> seated(const std::string &name)
{
    auto c = std::make_unique<Client>();
    if (c->admitted())
        c->login(name);
    return c;
}

// Other test programs may hold the port for a moment; wait for it.
std::unique_ptr<host::Server> startHost()
{
    // The host gets the same wire::kVersion that each Client sends in its login.
    auto server = std::make_unique<host::Server>([] { return 60000; }, std::string(wire::kVersion));
    // startListening throws AppError while the port is taken, so it is retried for up to 20 s; a
    // nullptr then makes QVERIFY(server) fail.
    const bool listening = QTest::qWaitFor(
        [&] {
            try {
                server->startListening();
                return true;
            } catch (const core::err::AppError &) {
                return false;
            }
        },
        20000);
    return listening ? std::move(server) : nullptr;
}

// A host with Ann and Bob seated and Cy watching.
struct ThreeAtTable {
    std::unique_ptr<host::Server> server = startHost();
    std::unique_ptr<Client> ann, bob, cy;

    // Everyone logs in and Ann starts a game.
    bool started()
    {
        if (!server)
            return false;
        ann = seated("Ann");
        bob = seated("Bob");
        cy = seated("Cy");
        // Waiting until Ann has seen Cy's info for slot 3 means the third login is handled before
        // the game starts.
        if (!ann->waitFor("CMD_newplayerinfo+3+Cy"))
            return false;
        ann->conn.send(wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
        return ann->waitFor("CMD_nextplayer+");
    }
};

}  // namespace

void TestHostNetwork::spoofedRemovalAndMoveAreIgnored()
{
    ThreeAtTable table;
    QVERIFY(table.started());
    // Named references: a lambda may not capture a structured binding here.
    auto &ann = table.ann, &bob = table.bob, &cy = table.cy;
    // The first field of the first turn notice is the seat on turn.
    const int onTurn = ann->with("CMD_nextplayer+").first().section('+', 1, 1).toInt();
    // The other seat's connection speaks for the seat on turn, and Bob
    // claims to be the host to remove Cy.
    Client &spoofer = onTurn == 1 ? *bob : *ann;
    spoofer.conn.send(wire::build(wire::msg::to_host::Draw{onTurn}));
    spoofer.conn.send(wire::build(wire::msg::to_host::Pass{onTurn}));
    bob->conn.send(wire::build(wire::msg::to_host::RemovePlayer{1, 3}));
    // Bob's chat goes after his other requests and serves as a marker: the checks below run once
    // Cy has it.
    bob->conn.send(wire::build(wire::msg::to_host::Chat{2, wire::msg::withColour("marker", "c")}));
    QVERIFY(cy->waitFor("CMD_chat+Bob chats: marker"));
    QVERIFY(cy->with("CMD_drewbone").isEmpty());
    QVERIFY(cy->with("CMD_hepasses").isEmpty());
    QVERIFY(ann->with("CMD_playerdisconnected").isEmpty());
    QVERIFY(!cy->closed);
    // The host's own connection may remove Cy.
    ann->conn.send(wire::build(wire::msg::to_host::RemovePlayer{1, 3}));
    QVERIFY(QTest::qWaitFor([&] { return cy->closed; }, 5000));
    QVERIFY(bob->waitFor("CMD_playerdisconnected+3+Cy"));
}

void TestHostNetwork::endlessMessageAndFloodAreCutOff()
{
    auto server = startHost();
    QVERIFY(server);
    auto ann = seated("Ann"), endless = seated("End"), flood = seated("Flo");
    QVERIFY(ann->waitFor("CMD_newplayerinfo+3+Flo"));
    // 70 KiB of chat text with no message ending.
    endless->conn.send("CMD_chat+2+" + std::string(70 * 1024, 'x'));
    std::string burst;
    // 400 JustWatch messages sent in a single write.
    for (int i = 0; i < 400; ++i)
        burst += wire::build(wire::msg::to_host::JustWatch{3, 2});
    flood->conn.send(burst);
    QVERIFY(QTest::qWaitFor([&] { return endless->closed && flood->closed; }, 5000));
    QVERIFY(ann->waitFor("CMD_playerdisconnected+2+End"));
    QVERIFY(ann->waitFor("CMD_playerdisconnected+3+Flo"));
    // A chat round trip shows the host still serves Ann after cutting the other two off.
    ann->conn.send(wire::build(wire::msg::to_host::Chat{1, wire::msg::withColour("still here", "c")}));
    QVERIFY(ann->waitFor("CMD_chat+Ann chats: still here|c"));
    QVERIFY(!ann->closed);
}

void TestHostNetwork::idleUnloggedConnectionIsClosed()
{
    auto server = startHost();
    QVERIFY(server);
    // The host is given only 200 ms to wait for a login.
    server->setLoginTimeoutMs(200);
    auto ann = seated("Ann");
    Client idle;
    QVERIFY(idle.admitted());
    QCOMPARE(idle.slot, 2);
    QVERIFY(QTest::qWaitFor([&] { return idle.closed; }, 5000));
    QVERIFY(!ann->closed);
    // It never logged in, so its going is nobody's news.
    ann->conn.send(wire::build(wire::msg::to_host::Chat{1, wire::msg::withColour("marker", "c")}));
    QVERIFY(ann->waitFor("CMD_chat+Ann chats: marker"));
    QVERIFY(ann->with("CMD_playerdisconnected").isEmpty());
}

void TestHostNetwork::tenthConnectionIsToldFull()
{
    auto server = startHost();
    QVERIFY(server);
    std::vector<std::unique_ptr<Client>> nine;
    for (int i = 1; i <= 9; ++i) {
        nine.push_back(std::make_unique<Client>());
        QVERIFY(nine.back()->admitted());
        // Slots are handed out in connection order, 1 to 9.
        QCOMPARE(nine.back()->slot, i);
    }
    Client tenth;
    QVERIFY(QTest::qWaitFor([&] { return tenth.closed; }, 5000));
    // The tenth client receives exactly one message, CMD_full+, and is then closed.
    QCOMPARE(tenth.got, QStringList{"CMD_full+"});
    // 50 ms of event processing lets any late close reach the nine.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const auto &c : nine)
        QVERIFY(!c->closed);
}

void TestHostNetwork::roundsAreDealtFromFreshSeedsAndRevealed()
{
    ThreeAtTable table;
    QVERIFY(table.started());
    auto &server = table.server;
    auto &ann = table.ann, &cy = table.cy;
    // A new game in the middle of the round reveals that round; the host
    // going away reveals the next one to those still connected.
    ann->conn.send(wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    // A second turn notice marks the new game's first turn.
    QVERIFY(QTest::qWaitFor([&] { return ann->with("CMD_nextplayer+").size() == 2; }, 5000));
    // Destroying the host reveals the round in progress to those still connected and closes them.
    server.reset();
    QVERIFY(QTest::qWaitFor([&] { return cy->with("CMD_dealreveal+").size() == 2 && cy->closed; }, 5000));
    const auto field = [](const QString &m) { return m.section('+', 1, 1).toStdString(); };
    // Commitments and reveals are gathered in arrival order, so index round pairs them.
    const QStringList commits = cy->with("CMD_dealcommit+"), reveals = cy->with("CMD_dealreveal+");
    QCOMPARE(commits.size(), 2);
    // A fresh seed per round gives two different reveals.
    QVERIFY(reveals[0] != reveals[1]);
    for (int round = 0; round < 2; ++round) {
        const auto seed = deal::seedFromHex(field(reveals[round]));
        QVERIFY(seed);
        // Each revealed seed reproduces the commitment sent before that round's first bone.
        QCOMPARE(deal::commitmentOf(*seed), field(commits[round]));
        // Ann's hand is the one the seed deals seat 1.
        const deal::Deal d = deal::dealFrom(*seed);
        QString hand = "CMD_dealmybones+1";
        for (int pos = 1; pos <= 7; ++pos)
            hand += QString("+%1+%2").arg(pos).arg(d.stock[std::size_t(2 * (pos - 1))]);
        QCOMPARE(ann->with("CMD_dealmybones+")[round], hand);
    }
}

QTEST_GUILESS_MAIN(TestHostNetwork)
#include "test_host_network.moc"
