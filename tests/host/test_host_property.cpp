/*
 * Plays 200 seeded games in which the computer plays both seats, checking the match after each
 * clock step. The checks are that every bone sits in exactly one place and that every message to
 * the host's connection agrees with the match state. A check lambda is handed to clock.runUntil,
 * which stops the game at the first failure or at the winner message. Round counts collected
 * across all seeds show that both last-bone and blocked round ends occurred.
 */
#include "tests/host/host_fixture.h"

#include <QTest>

using namespace wire::bones;

// Whole games between two computer seats, checked after every step.
class TestHostProperty : public QObject {
    Q_OBJECT
private slots:
    void computerGamesKeepEveryInvariant();
};

namespace {

// Returns the number fields after the command name, skipping the empty field left by the trailing
// +: "CMD_drewbone+1+4+13+" gives {1, 4, 13}.
std::vector<int> numbers(const QString &message)
{
    std::vector<int> out;
    const QStringList parts = message.split('+');
    for (int i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            out.push_back(parts[i].toInt());
    return out;
}

// Every bone lies in exactly one place: the undealt stock, a hand or an arm.
// The spinner is a copy and is not counted.
QString boneLocations(const host::Match::State &st)
{
    // Indexed by bone id; index 0 collects empty slots and is never checked.
    std::array<int, kBoneCount + 1> seen{};
    for (int pos = 1; pos <= kBoneCount; ++pos) {
        const int bone = st.stock.at(pos);
        // Stock positions up to dealt() must be empty and every later one must hold a bone.
        if ((bone != 0) != (pos > st.stock.dealt()))
            return QString("stock position %1 wrongly %2").arg(pos).arg(bone);
        ++seen[std::size_t(bone)];
    }
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= wire::kHandSize; ++k)
            ++seen[std::size_t(st.seats[std::size_t(s)].hand[std::size_t(k)])];
    for (const auto &c : st.board.occupied())
        ++seen[std::size_t(c.bone)];
    for (int bone = 1; bone <= kBoneCount; ++bone)
        if (seen[std::size_t(bone)] != 1)
            return QString("bone %1 found %2 times").arg(bone).arg(seen[std::size_t(bone)]);
    return {};
}

}  // namespace

void TestHostProperty::computerGamesKeepEveryInvariant()
{
    int rounds = 0, blocked = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        HostFixture f(seed);
        f.botSpeed = 500;
        const host::ConnId host = f.join("Ann");
        f.close(f.join("Bob"));
        f.deliver(host, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
        f.deliver(host, wire::build(wire::msg::to_host::JustWatch{1, 1}));  // the computer plays both seats
        const host::Match::State &st = f.state();
        std::size_t seenUpTo = 0;
        int score1 = 0, score2 = 0;
        QString failure, winner;
        // Called after each clock step; returns true to stop the run.
        auto check = [&]() -> bool {
            if (const QString where = boneLocations(st); !where.isEmpty())
                failure = where;
            // seenUpTo persists between calls, so each recorded message is checked once, and only
            // messages to the host's connection are examined.
            for (; failure.isEmpty() && seenUpTo < f.out.sent.size(); ++seenUpTo) {
                if (f.out.sent[seenUpTo].first != host)
                    continue;
                const QString m = QString::fromStdString(f.out.sent[seenUpTo].second);
                const std::vector<int> n = numbers(m);
                const bool last = seenUpTo + 1 == f.out.sent.size();
                // Turn and draw notices are compared with the state only if nothing has been sent
                // since, because later steps change the state.
                if (m.startsWith("CMD_nextplayer+") && last) {
                    const host::Seat &seat = st.seats[std::size_t(st.current)];
                    // The cannot-draw field is 1 when the seat holds 7 bones or the stock is
                    // empty.
                    const bool cannot = seat.count() == 7 || st.stock.empty();
                    if (n != std::vector<int>{st.current, seat.count(), cannot ? 1 : 0, st.stock.boneyard()})
                        failure = "turn notice disagrees: " + m;
                } else if (m.startsWith("CMD_drewbone+") && last) {
                    if (n[1] != st.seats[std::size_t(n[0])].count() || n[2] != st.stock.boneyard())
                        failure = "draw notice disagrees: " + m;
                } else if (m.startsWith("CMD_postscores+")) {
                    ++rounds;
                    // The second field is 1 for a blocked round.
                    blocked += n[1] == 1;
                    int left1 = 0, left2 = 0;
                    // From index 6 the fields are (seat, bone) pairs; each seat's leftover pips
                    // are summed.
                    for (std::size_t i = 6; i + 1 < n.size(); i += 2)
                        (n[i] == 1 ? left1 : left2) += pipsOf(n[i + 1]);
                    if (n[3] != left1 || n[5] != left2 || n[2] != score1 + left1 || n[4] != score2 + left2
                        || n[2] != st.seats[1].score || n[4] != st.seats[2].score)
                        failure = "scores do not add up: " + m;
                    // The round winner is the seat left with no pips, seat 1 first, or 0 when both
                    // have some.
                    const int expectWinner = left1 == 0 ? 1 : left2 == 0 ? 2 : 0;
                    if (n[0] != expectWinner)
                        failure = "wrong round winner: " + m;
                    score1 = n[2];
                    score2 = n[4];
                } else if (m.startsWith("CMD_winner+")) {
                    winner = m;
                    // A winner needs a total of at least 100 and unequal totals; the lower total
                    // wins, with seat 1 named Ann and seat 2 Zizo.
                    const bool decided = std::max(score1, score2) >= 100 && score1 != score2;
                    const QString name = score1 < score2 ? "Ann" : "Zizo";
                    if (!decided || m != "CMD_winner+" + name + "+" || st.gameon)
                        failure = "wrong winner: " + m;
                }
            }
            return !failure.isEmpty() || !winner.isEmpty();
        };
        // Up to 24 hours of simulated time per game.
        f.clock.runUntil(check, 24LL * 3600 * 1000);
        QVERIFY2(failure.isEmpty(), qPrintable(QString("seed %1: %2").arg(seed).arg(failure)));
        QVERIFY2(!winner.isEmpty(), qPrintable(QString("seed %1: no winner").arg(seed)));
        // Once the winner is declared, no step is left queued.
        QCOMPARE(f.game.queued(), std::size_t(0));
    }
    // The games went through both kinds of round end.
    QVERIFY(rounds > 200);
    QVERIFY(blocked > 0 && blocked < rounds);
}

QTEST_GUILESS_MAIN(TestHostProperty)
#include "test_host_property.moc"
