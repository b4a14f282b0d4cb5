// The host's promise about each round's deal, and the windows' check of it:
// the commitment comes before the round's first dealt bone, the reveal right
// after the round's end (or when the round is cut short), and what every
// window receives passes the check, or fails it when the host cheats. The
// check-deal script must come to the same verdicts from the same messages.
#include "deal/check_feed.h"
#include "deal/commitment.h"
#include "tests/host/host_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace wire::bones;
namespace msg = wire::msg;

class TestHostDeal : public QObject {
    Q_OBJECT
private slots:
    void promiseAndRevealFrameEveryRound_data();
    void promiseAndRevealFrameEveryRound();
    void wholeGameIsCheckedEveryRound();
    void aHostThatSwapsABoneIsCaught();
};

namespace {

std::vector<std::string> receivedBy(const HostFixture &f, host::ConnId conn)
{
    std::vector<std::string> out;
    for (const auto &[c, m] : f.out.sent)
        if (c == conn)
            out.push_back(m);
    return out;
}

std::string_view argsOf(std::string_view message) { return message.substr(wire::commandOf(message).size() + 1); }

// The promise as one connection saw it: a deal only after its commitment,
// no second commitment and no new game while a round is unrevealed, every
// round end followed at once by the reveal, and each revealed seed hashing
// to its commitment. Returns what went wrong, or nothing.
QString promiseBroken(const std::vector<std::string> &received, bool openAtEnd)
{
    std::optional<std::string> promised;
    for (std::size_t i = 0; i < received.size(); ++i) {
        const std::string_view m = received[i], command = wire::commandOf(m);
        const QString at = QString(" at message %1, %2").arg(i).arg(QString::fromStdString(std::string(m)));
        if (command == msg::to_window::DealCommitted::kCommand) {
            if (promised)
                return "a second commitment before the reveal" + at;
            promised = wire::parse<msg::to_window::DealCommitted>(argsOf(m)).hash;
        } else if (command == msg::to_window::HandDealt::kCommand || command == msg::to_window::Spinner::kCommand) {
            if (!promised)
                return "a deal without a commitment" + at;
        } else if (command == msg::to_window::GameStarted::kCommand) {
            if (promised)
                return "a new game while a round is unrevealed" + at;
        } else if (command == msg::to_window::RoundScored::kCommand) {
            if (!promised || i + 1 == received.size()
                || wire::commandOf(received[i + 1]) != msg::to_window::DealRevealed::kCommand)
                return "a round end not followed by its reveal" + at;
        } else if (command == msg::to_window::DealRevealed::kCommand) {
            if (!promised)
                return "a reveal without a commitment" + at;
            const auto seed = deal::seedFromHex(wire::parse<msg::to_window::DealRevealed>(argsOf(m)).seed);
            if (!seed || deal::commitmentOf(*seed) != *promised)
                return "a seed that does not hash to its commitment" + at;
            promised.reset();
        }
    }
    if (promised.has_value() != openAtEnd)
        return openAtEnd ? "no round in play at the end" : "a round left unrevealed";
    return {};
}

// The round's landmarks in the order a connection received them.
QString landmarks(const std::vector<std::string> &received)
{
    static const std::vector<std::pair<std::string_view, QString>> names{
        {msg::to_window::GameStarted::kCommand, "start"},   {msg::to_window::DealCommitted::kCommand, "commit"},
        {msg::to_window::Spinner::kCommand, "deal"},        {msg::to_window::RoundScored::kCommand, "end"},
        {msg::to_window::DealRevealed::kCommand, "reveal"}, {msg::to_window::GameWon::kCommand, "winner"},
        {msg::to_window::PlayerLeft::kCommand, "left"}};
    QStringList out;
    for (const std::string &m : received)
        for (const auto &[command, name] : names)
            if (wire::commandOf(m) == command)
                out << name;
    return out.join(' ');
}

// Two people seated and a watcher, a game started.
struct Table {
    HostFixture f;
    host::ConnId ann, bob, cid;
    explicit Table(std::uint32_t seed = 1, const std::string &target = "100")
        : f(seed), ann(f.join("Ann")), bob(f.join("Bob")), cid(f.join("Cid"))
    {
        f.deliver(ann, wire::build(msg::to_host::StartGame{"Ann", target}));
    }
    host::ConnId conn(int seat) const { return seat == 1 ? ann : bob; }

    // The seat on turn plays its only bone, which fits the spinner.
    void goOut(int seat)
    {
        const int spinner = f.state().board.spinner();
        int bone = 1;
        while (bone == spinner || (gettopnum(bone) != gettopnum(spinner) && getbotnum(bone) != gettopnum(spinner)))
            ++bone;
        f.setHand(seat, {bone});
        f.onTurn(seat);
        f.deliver(conn(seat), wire::build(msg::to_host::Place{seat, 1, 1}));
    }
    // Both seats pass with nothing left to draw.
    void block()
    {
        f.emptyBoneyard();
        f.onTurn(1, host::Seat::CannotDraw);
        f.deliver(ann, wire::build(msg::to_host::Pass{1}));
        f.clock.advance(host::Match::kTickMs);
        f.deliver(bob, wire::build(msg::to_host::Pass{2}));
    }
};

struct Scenario {
    const char *name;
    std::function<void(Table &)> play;
    const char *watcherSaw;
    bool openAtEnd;
};

const std::vector<Scenario> &scenarios()
{
    const int roundPause = host::Match::kTickMs * host::Match::kRoundPauseTicks;
    static const std::vector<Scenario> all{
        {"a seat goes out, the next round is dealt",
         [=](Table &t) {
             t.goOut(1);
             t.f.clock.advance(roundPause);
         },
         "start commit deal end reveal commit deal", true},
        {"a pass, then a seat goes out",
         [](Table &t) {
             t.f.onTurn(1, host::Seat::CannotDraw);
             t.f.deliver(t.ann, wire::build(msg::to_host::Pass{1}));
             t.f.clock.advance(host::Match::kTickMs);
             t.goOut(2);
         },
         "start commit deal end reveal", false},
        {"a blocked round, the next round is dealt",
         [=](Table &t) {
             t.block();
             t.f.clock.advance(roundPause);
         },
         "start commit deal end reveal commit deal", true},
        {"the deciding round, then the winner",
         [=](Table &t) {
             t.f.seat(2).score = 120;
             t.goOut(1);
             t.f.clock.advance(roundPause);
         },
         "start commit deal end reveal winner", false},
        {"a new game in the middle of a round",
         [](Table &t) {
             t.f.deliver(t.ann, wire::build(msg::to_host::StartGame{"Ann", "100"}));
         },
         "start commit deal reveal start commit deal", true},
        {"a new game in the pause after a round",
         [=](Table &t) {
             t.goOut(2);
             t.f.clock.advance(roundPause / 2);
             t.f.deliver(t.ann, wire::build(msg::to_host::StartGame{"Ann", "100"}));
             t.f.clock.advance(2 * roundPause);
         },
         "start commit deal end reveal start commit deal", true},
        {"a player leaves: the round plays on and is revealed at its end",
         [](Table &t) {
             t.f.close(t.bob);
             t.f.deliver(t.ann, wire::build(msg::to_host::JustWatch{1, 1}));  // the computer plays both seats
             QVERIFY(t.f.clock.runUntil([&] { return !t.f.out.to(t.cid, "CMD_dealreveal").isEmpty(); }, 3600000));
         },
         "start commit deal left end reveal", false},
        {"the host shuts down in the middle of a round",
         [=](Table &t) {
             t.f.game.shutDown();
             t.f.clock.advance(2 * roundPause);
         },
         "start commit deal reveal", false},
    };
    return all;
}

// Every line the checks of these windows yielded, in order.
std::vector<deal::DealCheck::Line> verdicts(const std::vector<std::string> &received)
{
    deal::CheckFeed feed;
    std::vector<deal::DealCheck::Line> lines;
    for (const std::string &m : received)
        if (auto line = feed.take(m))
            lines.push_back(*line);
    return lines;
}

QStringList texts(const std::vector<deal::DealCheck::Line> &lines)
{
    QStringList out;
    for (const auto &line : lines)
        out << QString::fromStdString(line.text);
    return out;
}

// What the check-deal script says of a log of these messages, one per line
// or each ended by the end byte; its lines without the round numbers.
QStringList scriptVerdicts(const std::vector<std::string> &received, bool endBytes, int expectedExit)
{
    QTemporaryDir dir;
    QFile log(dir.filePath("received.log"));
    if (!log.open(QIODevice::WriteOnly))
        return {"cannot write the log"};
    for (const std::string &m : received) {
        log.write(m.data(), qint64(m.size()));
        log.write(endBytes ? "\xFF" : "\n");
    }
    log.close();
    QProcess script;
    script.start(TD_PYTHON3, {TD_CHECK_DEAL, log.fileName()});
    if (!script.waitForFinished(120000))
        return {"the script did not finish"};
    if (script.exitCode() != expectedExit)
        return {QString("exit %1: %2").arg(script.exitCode()).arg(QString::fromUtf8(script.readAll()))};
    QStringList out;
    for (const QString &line : QString::fromUtf8(script.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        out << line.section(": ", 1);
    return out;
}

}  // namespace

void TestHostDeal::promiseAndRevealFrameEveryRound_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < scenarios().size(); ++i)
        QTest::newRow(scenarios()[i].name) << int(i);
}

void TestHostDeal::promiseAndRevealFrameEveryRound()
{
    QFETCH(int, index);
    const Scenario &s = scenarios()[std::size_t(index)];
    Table t;
    s.play(t);
    QCOMPARE(landmarks(receivedBy(t.f, t.cid)), QString(s.watcherSaw));
    for (const host::ConnId conn : {t.ann, t.bob, t.cid}) {
        const bool left = t.f.slotOf(conn) == 0;
        const QString broken = promiseBroken(receivedBy(t.f, conn), left ? true : s.openAtEnd);
        QVERIFY2(broken.isEmpty(), qPrintable(QString("connection %1: %2").arg(conn).arg(broken)));
    }
}

void TestHostDeal::wholeGameIsCheckedEveryRound()
{
    // Both seats played by the computer while their people look on, a
    // watcher from the start, a watcher who arrives during the second round,
    // and a person who takes over seat 2 during the third.
    Table t(3, "150");
    HostFixture &f = t.f;
    f.botSpeed = 500;
    f.deliver(t.ann, wire::build(msg::to_host::JustWatch{1, 1}));
    f.deliver(t.bob, wire::build(msg::to_host::JustWatch{2, 1}));
    const auto count = [&](host::ConnId conn, std::string_view prefix) { return f.out.to(conn, prefix).size(); };
    const auto duringRound = [&](qsizetype round) {
        const qsizetype placed = count(t.cid, "CMD_placedom");
        return f.clock.runUntil(
            [&] { return count(t.cid, "CMD_dealcommit") == round && count(t.cid, "CMD_placedom") > placed; }, 3600000);
    };
    QVERIFY(duringRound(2));
    const host::ConnId dee = f.join("Dee");
    QVERIFY(duringRound(3));
    f.close(t.bob);
    const host::ConnId eve = f.join("Eve");
    QCOMPARE(f.slotOf(eve), 2);
    f.deliver(eve, wire::build(msg::to_host::JustWatch{2, 1}));
    QVERIFY(f.clock.runUntil([&] { return count(t.cid, "CMD_winner") == 1; }, 36000000));

    const int rounds = int(count(t.cid, "CMD_postscores"));
    QVERIFY(rounds >= 3);
    const QString fair = QString::fromUtf8(deal::DealCheck::kFair);
    const QString late = fair + " This window joined during the round, so it checked only what it saw.";
    const auto expect = [&](int lateRounds, int fairRounds) {
        QStringList lines;
        for (int i = 0; i < lateRounds; ++i)
            lines << late;
        for (int i = 0; i < fairRounds; ++i)
            lines << fair;
        return lines;
    };
    struct Window {
        host::ConnId conn;
        QStringList expected;
        bool openAtEnd;
    };
    const std::vector<Window> windows{{t.ann, expect(0, rounds), false},
                                      {t.cid, expect(0, rounds), false},
                                      {t.bob, expect(0, 2), true},
                                      {dee, expect(1, rounds - 2), false},
                                      {eve, expect(1, rounds - 3), false}};
    for (const Window &w : windows) {
        const std::vector<std::string> received = receivedBy(f, w.conn);
        QCOMPARE(texts(verdicts(received)), w.expected);
        const QString broken = promiseBroken(received, w.openAtEnd);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        // The script, written apart from the check, agrees, and takes a log
        // of raw bytes as well as one of lines.
        if (w.conn != t.bob)
            QCOMPARE(scriptVerdicts(received, w.conn == t.cid, 0), w.expected);
    }
}

void TestHostDeal::aHostThatSwapsABoneIsCaught()
{
    // After committing and dealing, the host exchanges a bone of each hand:
    // no draw can make up for that, so every window that saw the round from
    // its deal catches it by the round's end, naming one of the two bones.
    Table t(5);
    HostFixture &f = t.f;
    f.botSpeed = 500;
    f.deliver(t.ann, wire::build(msg::to_host::JustWatch{1, 1}));
    f.deliver(t.bob, wire::build(msg::to_host::JustWatch{2, 1}));
    const int one = f.seat(1).hand[3], two = f.seat(2).hand[5];
    std::swap(f.seat(1).hand[3], f.seat(2).hand[5]);
    QVERIFY(f.clock.runUntil([&] { return !f.out.to(t.cid, "CMD_dealreveal").isEmpty(); }, 3600000));

    const auto name = [](int bone) { return QString("%1-%2").arg(gettopnum(bone)).arg(getbotnum(bone)); };
    for (const host::ConnId conn : {t.ann, t.bob, t.cid}) {
        const std::vector<std::string> received = receivedBy(f, conn);
        const auto lines = verdicts(received);
        QCOMPARE(lines.size(), std::size_t(1));
        const QString text = QString::fromStdString(lines[0].text);
        QVERIFY2(lines[0].alarm && text.startsWith(QString::fromUtf8(deal::DealCheck::kUnfair)), qPrintable(text));
        const QString difference = text.mid(int(deal::DealCheck::kUnfair.size()));
        QVERIFY2(difference.contains(name(one)) || difference.contains(name(two)), qPrintable(text));
        QCOMPARE(scriptVerdicts(received, false, 1), QStringList{text});
    }
}

QTEST_APPLESS_MAIN(TestHostDeal)
#include "test_host_deal.moc"
