/*
 * Drives the host's match logic through HostFixture: Ann and Bob join, messages are delivered from
 * their connections, and the test checks both the messages recorded in out and the match state
 * that results. Most tests start from Table. It starts a game, then swaps the dealt board for a
 * bare 6-6 spinner, so that hands set with setHand and onTurn decide every move. Timed steps run
 * only when the fixture's clock is advanced. These are the one-second pause after a pass, the 8000
 * ms before the next round and the botSpeed milliseconds before each computer move. Each _data
 * function feeds QTest rows to the test of the same name.
 */
#include "tests/host/host_fixture.h"

#include <QTest>

using namespace wire::bones;

// Placing, drawing and passing, round ends, scoring, the winner and timing.
class TestHostMoves : public QObject {
    Q_OBJECT
private slots:
    void startAnnouncesDealsAndOpensATurn_data();
    void startAnnouncesDealsAndOpensATurn();
    void placement_data();
    void placement();
    void drawAndPassConversions_data();
    void drawAndPassConversions();
    void movesOffTurnAreIgnored_data();
    void movesOffTurnAreIgnored();
    void passPausesOneSecond();
    void roundEnd_data();
    void roundEnd();
    void winRule_data();
    void winRule();
    void noMovesAfterTheWinner();
    void newGameCancelsPendingSteps_data();
    void newGameCancelsPendingSteps();
    void computerPace_data();
    void computerPace();
    void computerDrawsThenPlaysOrPasses_data();
    void computerDrawsThenPlaysOrPasses();

private:
    // Host in slot 1, Bob in slot 2, a game on with a bare 6-6 spinner.
    struct Table : HostFixture {
        // Connection ids of Ann and Bob; joining first makes Ann seat 1 and the host, Bob seat 2.
        host::ConnId a, b;
        // The seed goes to HostFixture and decides the deal, so stock.at(15), the first undealt
        // bone, differs from seed to seed.
        explicit Table(std::uint32_t seed = 1, bool bobSeated = true) : HostFixture(seed)
        {
            a = join("Ann");
            b = join("Bob");
            if (!bobSeated)
                close(b);  // seat 2 is the computer's from the start
            // Ann starts a game to 100; the hands and turn it deals are then overridden by each
            // test through setHand and onTurn.
            deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
            // Clearing the dealt board and putting bone 28 (6-6) as spinner gives every test the
            // same open ends, a 6 on each arm.
            state().board.clear();
            state().board.setSpinner(28);
            // Dropping the start-up traffic leaves out holding only what the test's own deliveries
            // produce, so value(0) is the answer to the first move.
            out.clear();
        }
    };
};

void TestHostMoves::startAnnouncesDealsAndOpensATurn_data()
{
    // target is the text sent in StartGame; expected is the target the match keeps.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "150" << 150;
    // Text that is not a number, and empty text, both fall back to a target of 100.
    QTest::newRow("letters") << "abc" << 100;
    QTest::newRow("empty") << "" << 100;
}

void TestHostMoves::startAnnouncesDealsAndOpensATurn()
{
    QFETCH(QString, target);
    QFETCH(int, expected);
    // Cy takes a third connection and only watches, so each broadcast is counted three times
    // below.
    HostFixture f(9);
    const host::ConnId a = f.join("Ann");
    const host::ConnId c = f.join("Bob");
    f.join("Cy");
    // Passed flags left set beforehand show that a new game clears them.
    f.seat(1).passed = f.seat(2).passed = true;  // left over from a blocked round
    f.out.clear();
    f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", target.toStdString()}));
    const host::Match::State &st = f.state();
    QCOMPARE(st.target, expected);
    QVERIFY(st.gameon);
    QVERIFY(!f.seat(1).passed && !f.seat(2).passed);
    QCOMPARE(f.out.all("CMD_startgame"), QStringList(3, QString("CMD_startgame+Ann+%1+").arg(expected)));
    QCOMPARE(f.out.to(a, "CMD_dealmybones").size(), 1);
    QCOMPARE(f.out.to(c, "CMD_dealmybones").size(), 1);
    // Seat 1's hand message starts with its seat number and hand position 1.
    QVERIFY(f.out.to(a, "CMD_dealmybones").first().startsWith("CMD_dealmybones+1+1+"));
    QCOMPARE(f.out.all("CMD_spinner"), QStringList(3, QString("CMD_spinner+%1+").arg(st.board.spinner())));
    // Fields are the seat on turn, its 7 bones, 1 because a seat holding 7 cannot draw, and 14
    // bones left in the boneyard, matching the check in test_host_property.
    QCOMPARE(f.out.all("CMD_nextplayer"), QStringList(3, QString("CMD_nextplayer+%1+7+1+14+").arg(st.current)));
    // The round's seed is promised before its first bone.
    QCOMPARE(f.out.all("CMD_dealcommit").size(), 3);
    // mid(1) skips the startgame message to Ann; what follows must be exactly the commitment, her
    // hand, the spinner and the turn, in that order.
    QCOMPARE(f.out.to(a).mid(1),
             (QStringList{f.out.to(a, "CMD_dealcommit").first(), f.out.to(a, "CMD_dealmybones").first(),
                          f.out.to(a, "CMD_spinner").first(), f.out.to(a, "CMD_nextplayer").first()}));
}

void TestHostMoves::placement_data()
{
    QTest::addColumn<int>("handpos");
    QTest::addColumn<int>("arm");
    QTest::addColumn<bool>("fullArm");
    QTest::addColumn<QString>("answer");  // to Ann, or empty
    // Hand: 5-6 (27), empty, 0-1 (2), 6-6 (28); spinner 6-6.
    QTest::newRow("5-6 up") << 1 << 1 << false << "CMD_placedom+1+2+1+27+1+1+1+";
    QTest::newRow("5-6 right") << 1 << 2 << false << "CMD_placedom+1+2+1+27+2+1+0+";
    QTest::newRow("double left") << 4 << 4 << false << "CMD_placedom+1+2+4+28+4+1+1+";
    QTest::newRow("double down") << 4 << 3 << false << "CMD_placedom+1+2+4+28+3+1+0+";
    // Position 2 holds 0, an empty slot; position 3 holds 0-1, which has no 6 to meet the spinner.
    QTest::newRow("empty position") << 2 << 1 << false << "CMD_noplay+1+";
    QTest::newRow("no match") << 3 << 1 << false << "CMD_noplay+1+";
    // Hand positions run from 1 to 7, so 0 and 8 draw a noplay rather than silence.
    QTest::newRow("hand position 0") << 0 << 1 << false << "CMD_noplay+1+";
    QTest::newRow("hand position 8") << 8 << 1 << false << "CMD_noplay+1+";
    // Numbers on the wire are never negative: such a message is dropped unanswered.
    QTest::newRow("hand position -1") << -1 << 1 << false << "";
    // Arms run from 1 to 4; arms 0 and 5 are refused.
    QTest::newRow("arm 5") << 1 << 5 << false << "CMD_noplay+1+";
    QTest::newRow("arm 0") << 1 << 0 << false << "CMD_noplay+1+";
    // With arm 2 filled to kArmLength, a 5-6 that would otherwise fit there is refused.
    QTest::newRow("full arm") << 1 << 2 << true << "CMD_noplay+1+";
}

void TestHostMoves::placement()
{
    QFETCH(int, handpos);
    QFETCH(int, arm);
    QFETCH(bool, fullArm);
    QFETCH(QString, answer);
    Table t;
    // Three bones at positions 1, 3 and 4 with an empty slot at 2; the refusal branch checks the
    // count stays 3.
    t.setHand(1, {27, 0, 2, 28});
    t.setHand(2, {1, 2, 3});
    t.onTurn(1);
    if (fullArm)
        for (int pos = 1; pos <= wire::kArmLength; ++pos)
            t.state().board.put(2, pos, 28, 0);
    // Snapshot of the board so a refusal can be shown to add nothing.
    const auto before = t.state().board.occupied();
    t.deliver(t.a, "CMD_placedomino+1+" + std::to_string(handpos) + "+" + std::to_string(arm) + "+");
    // Only rows answered with placedom expect a placement; noplay and an empty answer both mean
    // the move was refused.
    const bool placed = answer.startsWith("CMD_placedom");
    QCOMPARE(t.out.to(t.a).value(0), answer);
    if (placed) {
        // Bob gets the same placement text as Ann.
        QCOMPARE(t.out.to(t.b).value(0), answer);
        // The turn passes to seat 2 with its 3 bones, free to draw (0), and 14 still in the
        // boneyard.
        QCOMPARE(t.out.to(t.a).value(1), QString("CMD_nextplayer+2+3+0+14+"));
        // The played bone's slot is zeroed rather than the later bones being shifted down.
        QCOMPARE(t.seat(1).hand[std::size_t(handpos)], 0);
        QCOMPARE(t.state().current, 2);
    } else {
        // A refusal goes to the mover only; the negative-position row gets no answer at all.
        QCOMPARE(t.out.sent.size(), std::size_t(answer.isEmpty() ? 0 : 1));  // to the mover only
        QCOMPARE(t.state().board.occupied().size(), before.size());
        QCOMPARE(t.seat(1).count(), 3);
        QVERIFY(t.game.match().onTurn(1));
    }
}

void TestHostMoves::drawAndPassConversions_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("handSize");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("emptyYard");
    QTest::addColumn<QString>("toAll");  // first broadcast
    QTest::addColumn<bool>("passedFlag");
    // drewbone fields are the seat, its new bone count and the boneyard left: 3 bones plus 1 gives
    // 4, and 14 minus 1 gives 13.
    QTest::newRow("draw") << "draw" << 3 << 0 << false << "CMD_drewbone+1+4+13+" << false;
    // A pass while the seat may still draw is turned into a draw.
    QTest::newRow("pass while it may draw draws") << "pass" << 3 << 0 << false << "CMD_drewbone+1+4+13+" << false;
    // A seat holding 7 cannot draw, so its draw becomes a pass that also sets its passed flag.
    QTest::newRow("draw with 7 passes") << "draw" << 7 << 2 << false << "CMD_hepasses+1+" << true;
    QTest::newRow("draw with empty yard passes") << "draw" << 3 << 2 << true << "CMD_hepasses+1+" << true;
    QTest::newRow("pass with 7") << "pass" << 7 << 2 << false << "CMD_hepasses+1+" << true;
    // Passing after having drawn ends the turn but leaves the passed flag clear, as does a further
    // draw once the yard is empty.
    QTest::newRow("pass after drawing") << "pass" << 4 << 1 << false << "CMD_hepasses+1+" << false;
    QTest::newRow("draw again after the last bone") << "draw" << 4 << 1 << true << "CMD_hepasses+1+" << false;
}

void TestHostMoves::drawAndPassConversions()
{
    QFETCH(QString, request);
    QFETCH(int, handSize);
    QFETCH(int, status);
    QFETCH(bool, emptyYard);
    QFETCH(QString, toAll);
    QFETCH(bool, passedFlag);
    Table t;
    std::vector<int> hand{1, 2, 3, 4, 5, 6, 7};
    // Truncating the seven bones gives handSize bones at positions 1 to handSize.
    hand.resize(std::size_t(handSize));
    t.setHand(1, hand);
    t.setHand(2, {8});
    if (emptyYard)
        t.emptyBoneyard();
    // The status column is cast straight to host::Seat::Status.
    t.onTurn(1, host::Seat::Status(status));
    // With 14 bones dealt, position 15 is the one a draw takes next.
    const int next = t.state().stock.at(15);
    t.deliver(t.a,
              request == "draw" ? wire::build(wire::msg::to_host::Draw{1}) : wire::build(wire::msg::to_host::Pass{1}));
    // Bob's first message is the broadcast every other connection sees.
    QCOMPARE(t.out.to(t.b).value(0), toAll);
    QCOMPARE(t.seat(1).passed, passedFlag);
    if (toAll.startsWith("CMD_drewbone")) {
        // Only the drawer's own message names the bone; Bob's drewbone carries counts alone.
        QCOMPARE(t.out.to(t.a).value(0), QString("CMD_drawbone+1+4+%1+").arg(next));
        // With bones at positions 1 to 3, the drawn bone lands at position 4.
        QCOMPARE(t.seat(1).hand[4], next);
        QCOMPARE(t.seat(1).status, host::Seat::HasDrawn);
        QVERIFY(t.game.match().onTurn(1));  // a draw keeps the turn
    } else {
        // A pass hands the turn on and leaves the hand untouched.
        QVERIFY(!t.game.match().onTurn(1));
        QCOMPARE(t.seat(1).count(), handSize);
    }
}

void TestHostMoves::movesOffTurnAreIgnored_data()
{
    QTest::addColumn<QString>("request");  // from Bob's own connection, for seat 2
    QTest::newRow("place") << "CMD_placedomino+2+1+1+";
    // A hand position that is not a number is also met with silence when off turn.
    QTest::newRow("place, bad hand position") << "CMD_placedomino+2+x+1+";
    QTest::newRow("draw") << "CMD_draw+2+";
    QTest::newRow("pass") << "CMD_pass+2+";
}

void TestHostMoves::movesOffTurnAreIgnored()
{
    QFETCH(QString, request);
    Table t;
    t.setHand(1, {1, 2});
    // Bob holds 27 (5-6), which fits the spinner, so only the turn check can refuse his placement.
    t.setHand(2, {27, 3});
    t.onTurn(1);
    // Boneyard size before the request, to show a draw took nothing.
    const int yard = t.state().stock.boneyard();
    t.deliver(t.b, request.toStdString());
    QVERIFY(t.out.sent.empty());  // not even a refusal
    QCOMPARE(t.seat(2).count(), 2);
    QCOMPARE(t.state().board.placedCount(), 0);
    QCOMPARE(t.state().stock.boneyard(), yard);
    QVERIFY(!t.seat(2).passed);
    QVERIFY(t.game.match().onTurn(1));
}

void TestHostMoves::passPausesOneSecond()
{
    Table t;
    t.setHand(1, {1, 2, 3, 4, 5, 6, 7});
    t.setHand(2, {27, 9});
    // Seven bones and CannotDraw make the pass a real pass rather than a draw.
    t.onTurn(1, host::Seat::CannotDraw);
    t.deliver(t.a, wire::build(wire::msg::to_host::Pass{1}));
    // Clearing out here means anything recorded later comes from the pause or its end.
    t.out.clear();
    // During the pause nobody is on turn: the passer's move is ignored.
    t.deliver(t.a, wire::build(wire::msg::to_host::Place{1, 7, 1}));
    t.deliver(t.b, wire::build(wire::msg::to_host::Place{2, 1, 1}));
    QVERIFY(t.out.sent.empty());
    // 900 ms and then 100 ms more show the turn notice arrives exactly 1000 ms after the pass.
    t.clock.advance(900);
    QVERIFY(t.out.sent.empty());
    t.clock.advance(100);
    // Seat 2 is on turn with 2 bones, free to draw, and 14 in the boneyard.
    QCOMPARE(t.out.to(t.b), QStringList{"CMD_nextplayer+2+2+0+14+"});
    // Bob, now on turn, plays 5-6 from hand position 1 onto arm 1.
    t.deliver(t.b, wire::build(wire::msg::to_host::Place{2, 1, 1}));
    QCOMPARE(t.out.to(t.b, "CMD_placedom"), QStringList{"CMD_placedom+2+1+1+27+1+1+1+"});
}

void TestHostMoves::roundEnd_data()
{
    QTest::addColumn<QList<int>>("hand1");
    QTest::addColumn<QList<int>>("hand2");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("scores");
    // host::Seat 1 plays its last bone (6-6 on arm 1), seat 2 holds 6-6 and 2-3.
    QTest::newRow("last bone") << QList<int>{28} << QList<int>{28, 15} << false
                               << "CMD_postscores+1+2+10+0+37+17+2+28+2+15";
    // Both pass: seat 1 holds 0-1, seat 2 only 0-0.
    QTest::newRow("blocked, 0-0 counts as nothing")
        << QList<int>{2} << QList<int>{1} << true << "CMD_postscores+2+1+11+1+20+0+1+2+2+1";
    // Seat 1's zeros are empty slots; its two bones total 9 pips, 10+9=19, and seat 2's 6-6 adds
    // 12, 20+12=32; neither hand is empty, so the round winner field is 0.
    QTest::newRow("blocked, both charged")
        << QList<int>{0, 7, 0, 9} << QList<int>{28} << true << "CMD_postscores+0+1+19+9+32+12+1+7+1+9+2+28";
}

void TestHostMoves::roundEnd()
{
    QFETCH(QList<int>, hand1);
    QFETCH(QList<int>, hand2);
    QFETCH(bool, blocked);
    QFETCH(QString, scores);
    Table t;
    // Starting totals of 10 and 20 make each seat's added pips visible in the posted scores.
    t.seat(1).score = 10;
    t.seat(2).score = 20;
    t.setHand(1, {hand1.begin(), hand1.end()});
    t.setHand(2, {hand2.begin(), hand2.end()});
    // Empty yard, seat 2 already passed and seat 1 unable to draw: seat 1's pass leaves both seats
    // passed and blocks the round.
    if (blocked) {
        t.emptyBoneyard();
        t.seat(2).passed = true;
        t.onTurn(1, host::Seat::CannotDraw);
        t.deliver(t.a, wire::build(wire::msg::to_host::Pass{1}));
    } else {
        t.onTurn(1);
        // Seat 1 plays its only bone, hand position 1, onto arm 1 and goes out.
        t.deliver(t.a, wire::build(wire::msg::to_host::Place{1, 1, 1}));
    }
    QCOMPARE(t.out.to(t.b, "CMD_postscores"), QStringList{scores});
    // A finished round opens no turn, so no nextplayer is sent.
    QVERIFY(t.out.all("CMD_nextplayer").isEmpty());
    QVERIFY(!t.game.match().onTurn(1) && !t.game.match().onTurn(2));
    // Eight seconds later the next round is dealt with flags cleared.
    t.clock.advance(7999);
    QVERIFY(t.out.all("CMD_spinner").isEmpty());
    t.clock.advance(1);
    QCOMPARE(t.out.to(t.a, "CMD_spinner").size(), 1);
    QVERIFY(!t.seat(1).passed && !t.seat(2).passed);
    // The new deal takes 14 bones from a fresh stock.
    QCOMPARE(t.state().stock.dealt(), 14);
    QCOMPARE(t.state().board.placedCount(), 0);
}

void TestHostMoves::winRule_data()
{
    QTest::addColumn<int>("score1");
    QTest::addColumn<int>("score2");
    QTest::addColumn<bool>("bobConnected");
    QTest::addColumn<QString>("winner");  // empty: the game goes on
    // Once the higher total reaches the target, the lower total wins: Bob's 87 beats Ann's 104.
    QTest::newRow("104 / 87") << 104 << 87 << true << "CMD_winner+Bob+";
    QTest::newRow("87 / 104") << 87 << 104 << true << "CMD_winner+Ann+";
    // When seat 2 has no connection, the winner message names it Zizo.
    QTest::newRow("computer seat wins as Zizo") << 104 << 87 << false << "CMD_winner+Zizo+";
    // Equal totals declare no winner even at the target.
    QTest::newRow("100 / 100 goes on") << 100 << 100 << true << "";
    QTest::newRow("99 / 40 goes on") << 99 << 40 << true << "";
    // A total of exactly 100 reaches the target of 100.
    QTest::newRow("exactly the target") << 100 << 99 << true << "CMD_winner+Bob+";
}

void TestHostMoves::winRule()
{
    QFETCH(int, score1);
    QFETCH(int, score2);
    QFETCH(bool, bobConnected);
    QFETCH(QString, winner);
    Table t;
    if (!bobConnected)
        t.close(t.b);
    // A round that ends with nothing left in either hand adds no pips.
    t.setHand(1, {28});
    // Seat 2 already holds nothing, so Ann's last bone ends the round with no pips on either side.
    t.setHand(2, {});
    t.seat(1).score = score1;
    t.seat(2).score = score2;
    t.onTurn(1);
    // The round ends here; the winner check comes 8000 ms later, when the next round would be
    // dealt.
    t.deliver(t.a, wire::build(wire::msg::to_host::Place{1, 1, 1}));
    t.out.clear();
    t.clock.advance(8000);
    QCOMPARE(t.out.to(t.a, "CMD_winner"), winner.isEmpty() ? QStringList{} : QStringList{winner});
    // Either a winner ends the game with no new deal, or the game goes on and a spinner is sent.
    QCOMPARE(t.state().gameon, winner.isEmpty());
    QCOMPARE(t.out.to(t.a, "CMD_spinner").size(), winner.isEmpty() ? 1 : 0);
    // Seat 1's total is unchanged because the round added no pips.
    QCOMPARE(t.seat(1).score, score1);
}

void TestHostMoves::noMovesAfterTheWinner()
{
    Table t;
    t.setHand(1, {28});
    t.setHand(2, {});
    // 150 against 0 means Ann wins once the round ends.
    t.seat(2).score = 150;
    t.onTurn(1);
    t.deliver(t.a, wire::build(wire::msg::to_host::Place{1, 1, 1}));
    t.clock.advance(8000);
    QCOMPARE(t.out.to(t.a, "CMD_winner"), QStringList{"CMD_winner+Ann+"});
    // Fresh hands make any accepted move visible as a change in bone counts.
    t.setHand(1, {27, 1});
    t.setHand(2, {27, 1});
    t.out.clear();
    // Each seat tries a placement, a draw and a pass from its own connection.
    for (int s : {1, 2})
        for (const std::string &m :
             {wire::build(wire::msg::to_host::Place{s, 1, 2}), wire::build(wire::msg::to_host::Draw{s}),
              wire::build(wire::msg::to_host::Pass{s})})
            t.deliver(s == 1 ? t.a : t.b, m);
    // A minute covers the pass pause, the gap between rounds and any computer delay.
    t.clock.advance(60000);
    QVERIFY(t.out.sent.empty());
    QCOMPARE(t.seat(1).count() + t.seat(2).count(), 4);
}

void TestHostMoves::newGameCancelsPendingSteps_data()
{
    QTest::addColumn<bool>("afterRound");
    QTest::newRow("pause after a pass") << false;
    QTest::newRow("pause after a round") << true;
}

void TestHostMoves::newGameCancelsPendingSteps()
{
    QFETCH(bool, afterRound);
    Table t;  // both seats human: nothing moves unless a timer is left over
    // A lone 6-6 ends the round on placement and starts the 8000 ms gap; seven bones with
    // CannotDraw make a pass with its 1000 ms pause.
    t.setHand(1, afterRound ? std::vector<int>{28} : std::vector<int>{1, 2, 3, 4, 5, 6, 7});
    t.setHand(2, {27});
    t.onTurn(1, afterRound ? host::Seat::MayDraw : host::Seat::CannotDraw);
    t.deliver(t.a,
              afterRound ? wire::build(wire::msg::to_host::Place{1, 1, 1}) : wire::build(wire::msg::to_host::Pass{1}));
    // 500 ms in, still inside either pause.
    t.clock.advance(500);
    t.deliver(t.a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    // Turn and hands of the new game, recorded to show that no timer from the old game ever acts.
    const int starter = t.state().current;
    const auto hands = std::make_pair(t.seat(1).hand, t.seat(2).hand);
    t.out.clear();
    t.clock.advance(60000);
    QVERIFY(t.out.sent.empty());
    QCOMPARE(t.state().current, starter);
    QVERIFY(std::make_pair(t.seat(1).hand, t.seat(2).hand) == hands);
    QVERIFY(t.game.match().onTurn(starter));
}

void TestHostMoves::computerPace_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("slow") << 2000;
    QTest::newRow("normal") << 1000;
    QTest::newRow("fast") << 500;
}

void TestHostMoves::computerPace()
{
    QFETCH(int, speed);
    Table t;
    // Closing Bob's connection hands seat 2 to the computer.
    t.close(t.b);
    // botSpeed is the delay, in milliseconds, before the computer moves.
    t.botSpeed = speed;
    t.setHand(1, {27, 1});
    t.setHand(2, {28, 2});
    t.onTurn(1);
    t.deliver(t.a, wire::build(wire::msg::to_host::Place{1, 1, 1}));
    t.out.clear();
    // speed-1 ms and then 1 ms show the computer moves exactly botSpeed ms after Ann's placement.
    t.clock.advance(speed - 1);
    QVERIFY(t.out.sent.empty());
    t.clock.advance(1);
    QCOMPARE(t.out.to(t.a, "CMD_placedom").size(), 1);
    // Seat 2 plays bone 28 from hand position 1.
    QVERIFY(t.out.to(t.a, "CMD_placedom").first().startsWith("CMD_placedom+2+1+1+28+"));
}

void TestHostMoves::computerDrawsThenPlaysOrPasses_data()
{
    QTest::addColumn<bool>("fits");
    QTest::newRow("drawn bone fits") << true;
    QTest::newRow("drawn bone does not fit") << false;
}

void TestHostMoves::computerDrawsThenPlaysOrPasses()
{
    QFETCH(bool, fits);
    // After 5-6 goes up, the open ends are 5 (arm 1) and 6; seat 2 holds 0-1, 0-2.
    auto drawnFits = [](int bone) { return gettopnum(bone) >= 5 || getbotnum(bone) >= 5; };
    // Seeds are tried upward from 1, building a whole Table each time, until the first undealt
    // bone fits or fails as the row asks.
    std::uint32_t seed = 1;
    while (drawnFits(Table(seed, false).state().stock.at(15)) != fits)
        ++seed;
    Table t(seed, false);
    t.botSpeed = 500;
    t.setHand(1, {27, 1});
    // Neither 0-1 nor 0-2 meets a 5 or a 6, so the computer must draw.
    t.setHand(2, {2, 3});
    // The bone the computer will draw, read before it draws.
    const int drawn = t.state().stock.at(15);
    t.onTurn(1);
    t.deliver(t.a, wire::build(wire::msg::to_host::Place{1, 1, 1}));
    t.out.clear();
    t.clock.advance(500);
    // After 500 ms the computer draws: 3 bones, 13 left, and Ann sees only the counts.
    QCOMPARE(t.out.to(t.a), QStringList{"CMD_drewbone+2+3+13+"});
    // The drawn bone fills hand position 3.
    QCOMPARE(t.seat(2).hand[3], drawn);
    // The second step comes another full 500 ms after the draw.
    t.clock.advance(499);
    QCOMPARE(t.out.to(t.a).size(), 1);
    t.clock.advance(1);
    const QString second = t.out.to(t.a).value(1);
    // The computer either plays the drawn bone from hand position 3 or passes.
    QVERIFY2(second.startsWith(fits ? QString("CMD_placedom+2+2+3+%1+").arg(drawn) : QString("CMD_hepasses+2+")),
             qPrintable(second));
}

QTEST_GUILESS_MAIN(TestHostMoves)
#include "test_host_moves.moc"
