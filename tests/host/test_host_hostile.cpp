// What a hostile peer can do to the host core, on virtual time: each input
// has a fixed outcome, and what the host keeps stays within its limits by its
// own count of queued bytes.
#include "tests/host/host_fixture.h"
#include "wire/limits.h"

#include <QTest>

#include <map>

class TestHostHostile : public QObject {
    Q_OBJECT
private slots:
    void hostileInput_data();
    void hostileInput();
    void silentStrangerDoesNotStopSoloGame();
    void strangerTakesTheSeatOnlyByLoggingIn();
    void moveWaitsBoundedTicks_data();
    void moveWaitsBoundedTicks();
};

namespace {

enum class Outcome { Relayed, Dropped, Closed };

std::string chat(int slot, const std::string &text)
{
    return bare(wire::build(wire::msg::to_host::Chat{slot, wire::msg::withColour(text, "c")}));
}
std::string login(int slot, const std::string &name)
{
    // The login ends in two end bytes; the connection cuts off both.
    return bare(bare(wire::build(wire::msg::to_host::Login{slot, std::string(wire::kVersion), name})));
}

}  // namespace

Q_DECLARE_METATYPE(Outcome)

void TestHostHostile::hostileInput_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("messages");  // from the peer in slot 2, one each
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("newsToAnn");  // for Relayed: what Ann must get

    const auto list = [](std::initializer_list<std::string> ms) {
        QStringList out;
        for (const auto &m : ms)
            out << QString::fromStdString(m);
        return out;
    };
    const std::string longest(wire::limits::kChatChars * 3, 'w');
    QTest::newRow("chat at the length an entry allows")
        << true << list({chat(2, longest)}) << Outcome::Relayed
        << QString::fromStdString("CMD_chat+Bob chats: " + longest + "|c");
    QTest::newRow("huge chat line") << true << list({chat(2, std::string(60 * 1024, 'x'))}) << Outcome::Dropped << "";
    QTest::newRow("huge action line") << true
                                      << list(
                                             {bare(wire::build(wire::msg::to_host::Action{2, std::string(5000, 'x')}))})
                                      << Outcome::Dropped << "";
    QStringList flood;
    for (std::size_t i = 0; i <= wire::limits::kQueuedMessages; ++i)
        flood << "CMD_pass+2+";
    QTest::newRow("flood of messages") << true << flood << Outcome::Closed << "";
    QStringList heavy;
    for (std::size_t i = 0; i * wire::limits::kPlayerMessageBytes <= wire::limits::kQueuedBytes; ++i)
        heavy << QString::fromStdString(chat(2, std::string(wire::limits::kPlayerMessageBytes - 20, 'h')));
    QTest::newRow("flood of bytes") << true << heavy << Outcome::Closed << "";
    QTest::newRow("chat before login") << false << list({chat(2, "hi")}) << Outcome::Dropped << "";
    QTest::newRow("sound before login") << false << list({bare(wire::build(wire::msg::to_host::ChatterSound{2, 3}))})
                                        << Outcome::Dropped << "";
    // Shown as the computer player's name, it would let a stranger pose as it.
    QTest::newRow("empty name") << false << list({login(2, "")}) << Outcome::Dropped << "";
    QTest::newRow("name with +") << false << list({login(2, "Ann+Bo")}) << Outcome::Dropped << "";
    QTest::newRow("name with a control character") << false << list({login(2, "Bo\x07")}) << Outcome::Dropped << "";
    QTest::newRow("name of 100 KB") << false << list({login(2, std::string(100 * 1024, 'n'))}) << Outcome::Dropped
                                    << "";
    QTest::newRow("name one byte too long")
        << false << list({login(2, std::string(wire::limits::kNameBytes + 1, 'n'))}) << Outcome::Dropped << "";
    QTest::newRow("name at the length allowed")
        << false << list({login(2, std::string(wire::limits::kNameBytes, 'n'))}) << Outcome::Relayed
        << QString::fromStdString("CMD_newplayerinfo+2+" + std::string(wire::limits::kNameBytes, 'n'));
}

void TestHostHostile::hostileInput()
{
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, messages);
    QFETCH(Outcome, outcome);
    QFETCH(QString, newsToAnn);
    HostFixture f;
    const host::ConnId ann = f.join("Ann");
    const host::ConnId peer = loggedIn ? f.join("Bob") : f.connect();
    f.out.clear();
    std::size_t mostQueued = 0;
    for (const QString &m : messages) {
        f.game.messageArrived(peer, m.toStdString());
        mostQueued = std::max(mostQueued, f.game.queuedBytes());
    }
    f.drain();
    // What the host kept never went past one connection's allowance.
    QVERIFY(mostQueued <= wire::limits::kQueuedBytes);
    QCOMPARE(f.out.closed.count(peer) == 1, outcome == Outcome::Closed);
    if (outcome == Outcome::Relayed) {
        QCOMPARE(f.out.to(ann).size(), 1);
        QCOMPARE(f.out.to(ann).first(), newsToAnn);
    } else {
        // Anything to Ann is the news of a logged-in peer being cut off.
        const QStringList expected = outcome == Outcome::Closed && loggedIn
                                         ? QStringList{"CMD_playerdisconnected+2+Bob"}
                                         : QStringList{};
        QCOMPARE(f.out.to(ann), expected);
        QVERIFY(f.out.to(peer).isEmpty());
    }
    QVERIFY(!f.out.notes.empty() || outcome == Outcome::Relayed);
    QCOMPARE(f.game.queuedBytes(), std::size_t(0));
    // What an unlogged peer sends, but for a login that will take, is never
    // even queued.
    if (!loggedIn && outcome != Outcome::Relayed)
        QCOMPARE(mostQueued, std::size_t(0));
}

void TestHostHostile::silentStrangerDoesNotStopSoloGame()
{
    HostFixture f(7);
    const host::ConnId you = f.join("You");
    const host::ConnId stranger = f.connect();  // takes slot 2's place, says nothing
    QCOMPARE(f.slotOf(stranger), 2);
    f.deliver(you, wire::build(wire::msg::to_host::StartGame{"You", "100"}));
    // The computer plays seat 1 too, so the game runs on its own.
    f.deliver(you, wire::build(wire::msg::to_host::JustWatch{1, 1}));
    const auto movesOf2 = [&] {
        return f.out.all("CMD_placedom+2+").size() + f.out.all("CMD_drewbone+2+").size()
               + f.out.all("CMD_hepasses+2+").size();
    };
    QVERIFY(f.clock.runUntil([&] { return movesOf2() >= 3; }, 60000));
    QCOMPARE(f.out.to(stranger).size(), 1);  // its slot number, nothing since
    QVERIFY(f.out.to(you, "CMD_playerdisconnected").isEmpty());
}

void TestHostHostile::strangerTakesTheSeatOnlyByLoggingIn()
{
    HostFixture f(3);
    const host::ConnId you = f.join("You");
    const host::ConnId first = f.connect();
    const host::ConnId second = f.connect();
    // Admission order is kept: the silent one holds slot 2.
    QCOMPARE(f.slotOf(first), 2);
    QCOMPARE(f.slotOf(second), 3);
    f.deliver(you, wire::build(wire::msg::to_host::Chat{1, wire::msg::withColour("hello", "c")}));
    QCOMPARE(f.out.all("CMD_chat").size(), 1);  // to You only
    f.deliver(first, wire::build(wire::msg::to_host::Login{2, std::string(wire::kVersion), "Bob"}));
    QVERIFY(f.game.slotTable()[2].connected);
    QCOMPARE(f.out.to(you, "CMD_newplayerinfo+2+"), QStringList{"CMD_newplayerinfo+2+Bob"});
    // A connection that goes before its login leaves no news.
    f.close(second);
    QVERIFY(f.out.all("CMD_playerdisconnected").isEmpty());
    QCOMPARE(f.slotOf(f.connect()), 3);
}

void TestHostHostile::moveWaitsBoundedTicks_data()
{
    QTest::addColumn<int>("strangers");  // never log in, send all they may
    QTest::addColumn<int>("chatters");   // logged in, each with all it may have waiting
    QTest::addColumn<int>("perTick");    // messages a tick works off
    QTest::addColumn<int>("ticks");      // the most the move may wait
    // The mover's line joins the turns behind every line already waiting.
    QTest::newRow("seven strangers") << 7 << 0 << 64 << 1;
    QTest::newRow("eight chatters") << 0 << 8 << 64 << 1;
    QTest::newRow("eight chatters, one a tick") << 0 << 8 << 1 << 9;
    QTest::newRow("eight chatters, four a tick") << 0 << 8 << 4 << 3;
    QTest::newRow("four of each, two a tick") << 4 << 4 << 2 << 3;
}

void TestHostHostile::moveWaitsBoundedTicks()
{
    QFETCH(int, strangers);
    QFETCH(int, chatters);
    QFETCH(int, perTick);
    QFETCH(int, ticks);
    host::HostLimits limits;
    limits.tick = {std::size_t(perTick), 1000};
    limits.relayBurst = 1000000;  // every line relayed, so their order shows
    HostFixture f(1, limits);
    const host::ConnId mover = f.join("You");
    f.deliver(mover, wire::build(wire::msg::to_host::StartGame{"You", "100"}));
    f.state().board.clear();
    f.state().board.setSpinner(28);
    f.setHand(1, {27, 1});
    f.onTurn(1);
    std::vector<host::ConnId> talkers;
    for (int i = 0; i < chatters; ++i)
        talkers.push_back(f.join("c" + std::to_string(i)));
    const std::size_t share = wire::limits::kQueuedMessages - 1;
    for (int i = 0; i < strangers; ++i) {
        const host::ConnId stranger = f.connect();
        const int slot = f.slotOf(stranger);
        const std::string worst[] = {chat(slot, "x"), bare(wire::build(wire::msg::to_host::Pass{slot})),
                                     login(slot, "a+b"), login(slot == 9 ? 8 : slot + 1, "Eve")};
        for (std::size_t n = 0; n < share; ++n)
            f.game.messageArrived(stranger, worst[n % std::size(worst)]);
    }
    QCOMPARE(f.game.queued(), std::size_t(0));
    for (std::size_t n = 0; n < share; ++n)
        for (std::size_t t = 0; t < talkers.size(); ++t)
            f.game.messageArrived(talkers[t], chat(f.slotOf(talkers[t]), std::to_string(n)));
    f.clock.advance(25);  // the queue is busy with the chat
    const std::int64_t sent = f.clock.nowMs();
    f.game.messageArrived(mover, bare(wire::build(wire::msg::to_host::Place{1, 1, 1})));
    QVERIFY(f.clock.runUntil([&] { return !f.out.all("CMD_placedom+1+").isEmpty(); }, 100000));
    QVERIFY2(f.clock.nowMs() - sent <= ticks * host::HostGame::kTickMs,
             qPrintable(QString("the move waited %1 ms").arg(f.clock.nowMs() - sent)));
    f.drain();
    // Every chatter's lines reached the mover in the order sent; nothing of
    // the strangers' did.
    std::map<QString, int> next;
    for (const QString &line : f.out.to(mover, "CMD_chat+")) {
        const QStringList parts = line.mid(9).split(" chats: ");
        QCOMPARE(parts.value(1), QString("%1|c").arg(next[parts.value(0)]++));
    }
    QCOMPARE(int(next.size()), chatters);
    for (const auto &[name, count] : next)
        QCOMPARE(count, int(share));
}

QTEST_APPLESS_MAIN(TestHostHostile)
#include "test_host_hostile.moc"
