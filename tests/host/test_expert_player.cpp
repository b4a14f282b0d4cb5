#include "host/expert_player.h"
#include "host/expert_round.h"
#include "tests/host/host_fixture.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

using namespace wire::bones;

// The Expert computer player: it makes only moves the host takes, sees only
// its own seat, its look-ahead keeps the host's rules, and the host's level
// setting decides who plays a computer seat.
class TestExpertPlayer : public QObject {
    Q_OBJECT
private slots:
    void hostTakesEveryExpertMove();
    void hiddenBonesDoNotChangeTheView();
    void lookAheadKeepsTheHostsRules();
    void levelChoosesTheComputersPlay_data();
    void levelChoosesTheComputersPlay();
};

namespace {

// Two people seated, so only the test moves; a game on.
struct Game : HostFixture {
    explicit Game(std::uint32_t seed) : HostFixture(seed)
    {
        const host::ConnId ann = join("Ann");
        join("Bob");
        deliver(ann, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    }
    host::Match &match() { return game.match(); }
    int roundsEnded() const { return int(out.all("CMD_postscores").size()) / 2; }  // both seats hear it
    // Runs the clock to the next open turn; false once the game is over.
    bool nextTurn()
    {
        const host::Match::State &st = state();
        return clock.runUntil([&] { return !st.gameon || match().onTurn(st.current); }, 3600 * 1000) && st.gameon;
    }
};

// A legal move picked at random, the host's conversions included: a pass
// that could still draw, a draw from a full hand.
host::ComputerMove anyMove(const host::SeatView &view, std::mt19937 &rng)
{
    std::vector<host::ComputerMove> moves{{host::ComputerMove::Draw}, {host::ComputerMove::Pass}};
    for (int pos = 1; pos <= wire::kHandSize; ++pos)
        for (int arm = 1; arm <= wire::kArms; ++arm)
            if (view.board.orientationFor(arm, view.own.hand[std::size_t(pos)]))
                moves.push_back({host::ComputerMove::Place, pos, arm});
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
}

}  // namespace

void TestExpertPlayer::hostTakesEveryExpertMove()
{
    // Seat 1 plays the Expert; seat 2 the Expert too in odd games, in even
    // games the classic rule, so the Expert meets both kinds of play.
    int rounds = 0, decisions = 0;
    for (std::uint32_t seed = 1; rounds < 2000; ++seed) {
        Game g(seed);
        std::mt19937 rng(seed);
        while (g.nextTurn()) {
            const host::Match::State &st = g.state();
            const int s = st.current;
            const host::SeatView view = g.match().viewOf(s);
            const bool expert = s == 1 || seed % 2 == 1;
            const host::ComputerMove move = expert ? host::chooseExpertMove(view, rng())
                                                   : host::chooseComputerMove(view.board, view.own, int(rng() % 4) + 1);
            const std::size_t before = st.moves.size();
            g.match().play(s, move);
            // A refused placement leaves no record; a draw or pass the host
            // turned into the other is recorded as that.
            QVERIFY2(st.moves.size() == before + 1,
                     qPrintable(QString("seed %1: move %2 refused").arg(seed).arg(int(move.kind))));
            const host::PublicMove &done = st.moves.back();
            QCOMPARE(done.seat, s);
            QCOMPARE(int(done.kind), int(move.kind));
            QCOMPARE(done.handpos, move.handpos);
            decisions += expert;
        }
        rounds += g.roundsEnded();
    }
    QVERIFY(decisions > 10000);
}

void TestExpertPlayer::hiddenBonesDoNotChangeTheView()
{
    // Positions from random play; then the other hand gets other unseen bones
    // and the stock another order. What the seat sees, and so its move, stays.
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Game g(seed);
        std::mt19937 rng(seed);
        for (int step = 0; step < 30 && g.nextTurn(); ++step) {
            host::Match::State &st = g.state();
            const int s = st.current;
            const host::SeatView view = g.match().viewOf(s);
            const std::uint32_t choiceSeed = rng();
            const host::ComputerMove move = host::chooseExpertMove(view, choiceSeed);

            const host::Match::State kept = st;
            host::Seat &other = st.seats[std::size_t(view.other())];
            std::vector<int> unseen;
            for (int bone = 1; bone <= kBoneCount; ++bone) {
                const auto &hand = view.own.hand;
                const auto cells = st.board.occupied();
                if (std::find(hand.begin(), hand.end(), bone) == hand.end()
                    && std::none_of(cells.begin(), cells.end(), [&](const auto &c) { return c.bone == bone; }))
                    unseen.push_back(bone);
            }
            std::shuffle(unseen.begin(), unseen.end(), rng);
            for (int pos = 1; pos <= wire::kHandSize; ++pos)
                if (other.hand[std::size_t(pos)] != 0) {
                    other.hand[std::size_t(pos)] = unseen.back();
                    unseen.pop_back();
                }
            const int dealt = st.stock.dealt();
            host::Stock::Order otherOrder{};
            std::iota(otherOrder.begin(), otherOrder.end(), 1);
            std::shuffle(otherOrder.begin(), otherOrder.end(), rng);
            st.stock.refill(otherOrder);
            while (st.stock.dealt() < dealt)
                st.stock.take();

            const host::SeatView again = g.match().viewOf(s);
            QVERIFY(again == view);
            const host::ComputerMove same = host::chooseExpertMove(again, choiceSeed);
            QCOMPARE(int(same.kind), int(move.kind));
            QCOMPARE(same.handpos, move.handpos);
            QCOMPARE(same.arm, move.arm);
            ++checked;

            st = kept;
            g.match().play(s, move);
        }
    }
    QVERIFY(checked > 500);
}

void TestExpertPlayer::lookAheadKeepsTheHostsRules()
{
    // The same random moves in a host round and in the Expert's fast copy of
    // it, dealt the hidden bones as they really lie: turn by turn the copy
    // agrees on whose turn it is and when the round ends, and at the end on
    // the pips left.
    int rounds = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Game g(seed);
        std::mt19937 rng(seed);
        QVERIFY(g.nextTurn());
        const host::Match::State &st = g.state();
        const int me = st.current;
        host::ExpertRound copy(g.match().viewOf(me));
        host::ExpertRound::Bones otherHand = 0;
        for (const int bone : st.seats[std::size_t(3 - me)].hand)
            if (bone != 0)
                otherHand |= host::ExpertRound::bit(bone);
        host::ExpertRound::Yard yard{};
        for (int pos = st.stock.dealt() + 1; pos <= kBoneCount; ++pos)
            yard[std::size_t(pos - st.stock.dealt() - 1)] = std::int8_t(st.stock.at(pos));
        copy.deal(otherHand, yard, st.stock.boneyard());

        for (;;) {
            const int s = st.current;
            QCOMPARE(copy.turn(), s == me ? 0 : 1);
            const host::ComputerMove move = anyMove(g.match().viewOf(s), rng);
            const int bone = st.seats[std::size_t(s)].hand[std::size_t(move.handpos)];
            g.match().play(s, move);
            if (move.kind == host::ComputerMove::Place)
                copy.place(bone, move.arm);
            else if (move.kind == host::ComputerMove::Draw)
                copy.draw();
            else
                copy.pass();
            const bool hostOver = g.roundsEnded() == 1;
            QCOMPARE(copy.over(), hostOver);
            if (hostOver)
                break;
            QVERIFY(g.nextTurn());
        }
        QCOMPARE(copy.margin(), st.seats[std::size_t(3 - me)].roundpips - st.seats[std::size_t(me)].roundpips);
        ++rounds;
    }
    QCOMPARE(rounds, 300);
}

void TestExpertPlayer::levelChoosesTheComputersPlay_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("move");
    // Zizo holds 0-6 in slot 1 and 6-6 in slot 2, every arm shows 6 and the
    // other hand has one bone left. The classic rule lays the first slot;
    // the Expert lays 6-6, as the other may go out before its next turn.
    QTest::newRow("classic") << int(wire::BotLevel::Classic) << "CMD_placedom+2+1+1+7+";
    QTest::newRow("expert") << int(wire::BotLevel::Expert) << "CMD_placedom+2+1+2+28+";
}

void TestExpertPlayer::levelChoosesTheComputersPlay()
{
    QFETCH(int, level);
    QFETCH(QString, move);
    HostFixture f;
    const host::ConnId ann = f.join("Ann");
    f.deliver(ann, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    f.game.match().setBotLevel([level] { return wire::BotLevel(level); });
    f.state().board.clear();
    f.state().board.setSpinner(28);
    f.state().moves.clear();
    f.setHand(1, {9});
    f.setHand(2, {7, 28});
    f.onTurn(2);
    f.out.clear();
    f.game.match().computerTakesOver(2);
    const QStringList placed = f.out.to(ann, "CMD_placedom");
    QCOMPARE(placed.size(), 1);
    QVERIFY2(placed.first().startsWith(move), qPrintable(placed.first()));
}

QTEST_GUILESS_MAIN(TestExpertPlayer)
#include "test_expert_player.moc"
