/*
 * Checks the host's rule code in small pieces with Qt Test data-driven slots. Most tests build a
 * host::Board or host::Seat directly and compare what the host code returns against hand-worked
 * rows. The dealing tests instead rebuild a round from the same seed the host uses, then start a
 * game through HostFixture and compare that round with the fixture's match state and outgoing
 * messages. The generator test compares host::Rng and host::randomBelow with the standard
 * library's std::mt19937 and its uniform distribution.
 */
#include "deal/deal.h"
#include "host/board.h"
#include "host/computer_player.h"
#include "host/rng.h"
#include "host/stock.h"
#include "tests/host/host_fixture.h"
#include "wire/bones.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace wire::bones;

// Bone numbering, the arms' matching rule, the host's random numbers, the
// shuffle and the computer's choice.
class TestHostRules : public QObject {
    Q_OBJECT
private slots:
    void bonePips_data();
    void bonePips();
    void everyPairExactlyOnce();
    void orientation_data();
    void orientation();
    void openEndFollowsLastBone();
    void fullArmAcceptsNothing();
    void generatorIsTheMersenneTwister();
    void shuffleIsAPermutationAndDealAlternates();
    void spinnerMayAlsoBeInAHand();
    void computerChoice_data();
    void computerChoice();
};

// Rows are (bone, top, bottom). Bones 1..7 are 0-0..0-6, 8 starts at 1-1, and 28 is 6-6, each
// listed with the smaller pip on top. Bones 0 and 29 lie outside 1..28 and must read as 0-0.
void TestHostRules::bonePips_data()
{
    QTest::addColumn<int>("bone");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    const int rows[][3] = {{1, 0, 0},  {7, 0, 6},  {8, 1, 1},  {13, 1, 6}, {18, 2, 6}, {19, 3, 3}, {22, 3, 6},
                           {25, 4, 6}, {26, 5, 5}, {27, 5, 6}, {28, 6, 6}, {0, 0, 0},  {29, 0, 0}};
    for (const auto &r : rows)
        QTest::addRow("%d", r[0]) << r[0] << r[1] << r[2];
}

void TestHostRules::bonePips()
{
    QFETCH(int, bone);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QCOMPARE(gettopnum(bone), top);
    QCOMPARE(getbotnum(bone), bottom);
    // pipsOf must be the plain sum of both pips, so 5-6 (27) counts 11.
    QCOMPARE(pipsOf(bone), top + bottom);
}

// Every bone must list its smaller pip on top. Reaching 28 distinct pairs means no two bones
// repeat a pair, and every listed double must show the same pip twice.
void TestHostRules::everyPairExactlyOnce()
{
    std::set<std::pair<int, int>> pairs;
    for (int bone = 1; bone <= kBoneCount; ++bone) {
        QVERIFY(gettopnum(bone) <= getbotnum(bone));
        pairs.emplace(gettopnum(bone), getbotnum(bone));
    }
    QCOMPARE(int(pairs.size()), 28);
    for (int d : kDoubles)
        QCOMPARE(gettopnum(d), getbotnum(d));
}

// On the 6-6 spinner, 5-6 matches by its 6 and leaves 5 open. Even so, arms 1 and 4 expect
// orientation 1 and arms 2 and 3 expect 0. On 0-0, the 0-3 matches by its top pip and the arms
// swap: arm 1 expects 0 and arm 2 expects 1. Arms outside 1..4, bone 0 and a bone with no matching
// pip must all be refused.
void TestHostRules::orientation_data()
{
    QTest::addColumn<int>("spinner");
    QTest::addColumn<int>("arm");
    QTest::addColumn<int>("bone");
    QTest::addColumn<int>("orient");  // -1: does not fit
    QTest::addColumn<int>("openAfter");
    QTest::newRow("6-6 arm 1, 5-6") << 28 << 1 << 27 << 1 << 5;
    QTest::newRow("6-6 arm 2, 5-6") << 28 << 2 << 27 << 0 << 5;
    QTest::newRow("6-6 arm 3, 5-6") << 28 << 3 << 27 << 0 << 5;
    QTest::newRow("6-6 arm 4, 5-6") << 28 << 4 << 27 << 1 << 5;
    QTest::newRow("0-0 arm 1, 0-3") << 1 << 1 << 4 << 0 << 3;
    QTest::newRow("0-0 arm 2, 0-3") << 1 << 2 << 4 << 1 << 3;
    QTest::newRow("double on arm 1") << 28 << 1 << 28 << 1 << 6;
    QTest::newRow("double on arm 2") << 28 << 2 << 28 << 0 << 6;
    QTest::newRow("double on arm 3") << 28 << 3 << 28 << 0 << 6;
    QTest::newRow("double on arm 4") << 28 << 4 << 28 << 1 << 6;
    QTest::newRow("no match") << 28 << 1 << 2 << -1 << 0;
    QTest::newRow("arm 0") << 28 << 0 << 27 << -1 << 0;
    QTest::newRow("arm 5") << 28 << 5 << 27 << -1 << 0;
    QTest::newRow("bone 0") << 1 << 1 << 0 << -1 << 0;
}

void TestHostRules::orientation()
{
    QFETCH(int, spinner);
    QFETCH(int, arm);
    QFETCH(int, bone);
    QFETCH(int, orient);
    QFETCH(int, openAfter);
    host::Board board;
    board.setSpinner(spinner);
    const auto got = board.orientationFor(arm, bone);
    // value_or(-1) turns the empty result into the table's -1 so a single compare covers both
    // cases.
    QCOMPARE(got.value_or(-1), orient);
    if (orient < 0)
        return;
    // Placing at the arm's first free position with the returned orientation must leave the bone's
    // other pip open and move the next free position to 2.
    board.put(arm, board.freePos(arm), bone, *got);
    QCOMPARE(board.openEnd(arm), openAfter);
    QCOMPARE(board.freePos(arm), 2);
}

void TestHostRules::openEndFollowsLastBone()
{
    // 3-3 spinner; arm 2 gets 3-5 then 1-5: open 5, then 1.
    host::Board board;
    board.setSpinner(19);
    // Under the numbering above, 21 is 3-5 and 12 is 1-5. The second bone matches arm 2's new open
    // 5, not the spinner's 3.
    board.put(2, 1, 21, *board.orientationFor(2, 21));
    QCOMPARE(board.openEnd(2), 5);
    const auto o = board.orientationFor(2, 12);
    QVERIFY(o.has_value());
    board.put(2, 2, 12, *o);
    QCOMPARE(board.openEnd(2), 1);
    QCOMPARE(board.openEnd(1), 3);  // other arms still show the spinner
    // occupied counts only the placed bones, not the spinner.
    QCOMPARE(board.occupied().size(), std::size_t(2));
    board.clear();
    QCOMPARE(board.placedCount(), 0);
    // clear removes the placed bones but keeps the spinner.
    QCOMPARE(board.spinner(), 19);
}

void TestHostRules::fullArmAcceptsNothing()
{
    host::Board board;
    // On the 0-0 spinner every copy of 0-0 at orientation 0 keeps arm 3's end at 0, so filling all
    // kArmLength positions tests fullness alone.
    board.setSpinner(1);
    for (int pos = 1; pos <= wire::kArmLength; ++pos)
        board.put(3, pos, 1, 0);  // 0-0 over and over keeps the end at 0
    QCOMPARE(board.freePos(3), 0);
    // The full arm refuses even a bone that matches its open end, while arm 1 still accepts one.
    QVERIFY(!board.orientationFor(3, 1).has_value());
    QVERIFY(board.orientationFor(1, 1).has_value());
    QCOMPARE(board.openEnd(3), 0);
}

void TestHostRules::generatorIsTheMersenneTwister()
{
    // The value the standard gives for the 10000th number from seed 5489.
    host::Rng first(5489);
    for (int i = 1; i < 10000; ++i)
        first();
    QCOMPARE(first(), 4123659995u);
    // Number for number the library's engine, over several refills; and
    // the bounded numbers are those the GNU library's distribution makes, so
    // seeds play out as they did when the host used it.
    for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        host::Rng ours(seed), bounded(seed);
        std::mt19937 theirs(seed), library(seed);
        for (int i = 0; i < 3000; ++i) {
            QCOMPARE(ours(), std::uint32_t(theirs()));
#if defined(__GLIBCXX__)
            // n cycles through 1..30, so every small bound is drawn many times. The integer
            // distribution's algorithm is left to each standard library, so this match is checked
            // only under libstdc++.
            const int n = 1 + i % 30;
            QCOMPARE(host::randomBelow(bounded, n), std::uniform_int_distribution<int>(0, n - 1)(library));
#endif
        }
    }
}

void TestHostRules::shuffleIsAPermutationAndDealAlternates()
{
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        // The same generator the host starts from: one draw for the first
        // seat, then the round's seed.
        host::Rng rng(seed);
        host::randomBelow(rng, 2);
        const deal::Deal expected = deal::dealFrom(host::drawSeed(rng));
        // order is the stock in deal order. Sorting a copy and finding exactly 1..kBoneCount
        // proves it is a permutation with no repeat or gap.
        const std::vector<int> order(expected.stock.begin(), expected.stock.end());
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < kBoneCount; ++i)
            QCOMPARE(sorted[std::size_t(i)], i + 1);

        HostFixture f(seed);
        const host::ConnId one = f.join("Ann");
        f.deliver(one, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
        const host::Match::State &st = f.state();
        // Fourteen bones go out, seven per seat, and 14 stay in the boneyard.
        QCOMPARE(st.stock.dealt(), 14);
        QCOMPARE(st.stock.boneyard(), 14);
        // host::Seat 1 holds stock positions 1, 3, .., 13 and seat 2 positions 2, 4, .., 14.
        for (int k = 1; k <= 7; ++k) {
            // Hand slots are 1-based and order is 0-based. For k = 1, seat 1 gets order[0] and
            // seat 2 gets order[1]; for k = 7 they get order[12] and order[13].
            QCOMPARE(f.seat(1).hand[std::size_t(k)], order[std::size_t(2 * k - 2)]);
            QCOMPARE(f.seat(2).hand[std::size_t(k)], order[std::size_t(2 * k - 1)]);
        }
        for (int pos = 1; pos <= kBoneCount; ++pos)
            QCOMPARE(st.stock.at(pos), pos <= 14 ? 0 : order[std::size_t(pos - 1)]);
        QCOMPARE(st.board.spinner(), expected.spinner);
        // Only the connected seat is sent its hand, in hand order.
        QString hand = "CMD_dealmybones+1";
        for (int k = 1; k <= 7; ++k)
            hand += QString("+%1+%2").arg(k).arg(order[std::size_t(2 * k - 2)]);
        QCOMPARE(f.out.all("CMD_dealmybones"), QStringList{hand});
    }
}

void TestHostRules::spinnerMayAlsoBeInAHand()
{
    bool found = false;
    // Searches seeds 1..199 until one deal puts the spinner's bone into a seat's hand as well.
    // This shows that at least one seed does not keep the spinner out of the hands.
    for (std::uint32_t seed = 1; seed < 200 && !found; ++seed) {
        HostFixture f(seed);
        const host::ConnId one = f.join("Ann");
        f.deliver(one, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
        const int spinner = f.state().board.spinner();
        for (int s = 1; s <= 2; ++s)
            for (int k = 1; k <= 7; ++k)
                found = found || f.seat(s).hand[std::size_t(k)] == spinner;
    }
    QVERIFY(found);
}

void TestHostRules::computerChoice_data()
{
    QTest::addColumn<int>("spinner");
    QTest::addColumn<QList<int>>("hand");
    QTest::addColumn<int>("status");
    // A hand list's index i becomes hand slot i + 1, and 0 marks an empty slot. The expected
    // handpos and arm are 0 when the move is Draw or Pass.
    QTest::addColumn<QList<int>>("armEnds");  // bone at position 1 of arms 1..4, 0 none
    QTest::addColumn<int>("fullArm");         // arm filled with spinner copies, 0 none
    QTest::addColumn<int>("startArm");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("handpos");
    QTest::addColumn<int>("arm");
    using M = host::ComputerMove;
    // 6-6 spinner: 2-6 (18) in slot 3 and 6-6 (28) in slot 5 both fit; slot 3 wins.
    const QList<int> bare{0, 0, 0, 0};
    QTest::newRow("lower slot first") << 28 << QList<int>{2, 0, 18, 4, 28} << 0 << bare << 0 << 3 << int(M::Place) << 3
                                      << 3;
    // With the 1-1 spinner (8), bone 9 (1-2) in slot 7 matches by its 1 and goes on the start arm
    // 4.
    QTest::newRow("either number fits") << 8 << QList<int>{0, 0, 0, 0, 0, 0, 9} << 0 << bare << 0 << 4 << int(M::Place)
                                        << 7 << 4;
    // Bones 1..3 are 0-0, 0-1 and 0-2, so none shows a 6. A seat that may still draw draws, one
    // that has drawn passes, and the seven-bone hand passes with no draw.
    QTest::newRow("nothing fits, may draw")
        << 28 << QList<int>{1, 2, 3} << 0 << bare << 0 << 1 << int(M::Draw) << 0 << 0;
    QTest::newRow("nothing fits, has drawn")
        << 28 << QList<int>{1, 2, 3} << 1 << bare << 0 << 1 << int(M::Pass) << 0 << 0;
    QTest::newRow("seven bones pass at once")
        << 28 << QList<int>{1, 2, 3, 4, 5, 6, 8} << 2 << bare << 0 << 2 << int(M::Pass) << 0 << 0;
    // Arms 1 and 3 end in 5 after a 5-6; only 5-5 (slot 2) fits there. From
    // arm 4 the next arm tried is 1, not 3.
    QTest::newRow("arms tried cyclically")
        << 28 << QList<int>{2, 26} << 0 << QList<int>{27, 0, 27, 0} << 0 << 4 << int(M::Place) << 2 << 1;
    QTest::newRow("arms tried from the start arm")
        << 28 << QList<int>{2, 26} << 0 << QList<int>{27, 0, 27, 0} << 0 << 2 << int(M::Place) << 2 << 3;
    // A full arm still shows a matching end but takes nothing more.
    QTest::newRow("full arm skipped") << 1 << QList<int>{4} << 0 << bare << 2 << 2 << int(M::Place) << 1 << 3;
    // Arms 1, 3 and 4 hold 0-6 (7) and show 6, and arm 2 is full. The 0-3 fits nowhere and the
    // seat has drawn, so it passes.
    QTest::newRow("full arm, nothing else fits")
        << 1 << QList<int>{4} << 1 << QList<int>{7, 0, 7, 7} << 2 << 2 << int(M::Pass) << 0 << 0;
}

void TestHostRules::computerChoice()
{
    QFETCH(int, spinner);
    QFETCH(QList<int>, hand);
    QFETCH(int, status);
    QFETCH(QList<int>, armEnds);
    QFETCH(int, fullArm);
    QFETCH(int, startArm);
    QFETCH(int, kind);
    QFETCH(int, handpos);
    QFETCH(int, arm);
    host::Board board;
    board.setSpinner(spinner);
    for (int a = 1; a <= wire::kArms; ++a)
        if (const int bone = armEnds[a - 1]) {
            const auto orient = board.orientationFor(a, bone);
            QVERIFY(orient.has_value());
            board.put(a, 1, bone, *orient);
        }
    if (fullArm)
        for (int pos = 1; pos <= wire::kArmLength; ++pos)
            board.put(fullArm, pos, spinner, 0);
    host::Seat seat;
    for (int i = 0; i < hand.size(); ++i)
        seat.hand[std::size_t(i + 1)] = hand[i];
    seat.status = host::Seat::Status(status);
    const host::ComputerMove m = host::chooseComputerMove(board, seat, startArm);
    QCOMPARE(int(m.kind), kind);
    QCOMPARE(m.handpos, handpos);
    QCOMPARE(m.arm, arm);
}

QTEST_GUILESS_MAIN(TestHostRules)
#include "test_host_rules.moc"
