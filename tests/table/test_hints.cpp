// What makes turns and moves hard to miss: the places that take the lifted
// bone, the seat on turn, a refused move and the round's outcome.
#include "table/motion.h"
#include "table/open_ends.h"
#include "table/round_summary.h"
#include "tests/table/harness.h"

#include <QProxyStyle>

namespace {
using table::openends::ArmEnd;
using table::openends::Ends;
using wire::msg::to_window::NextTurn;
using wire::msg::to_window::Placed;

using Arms = std::array<bool, 4>;
}  // namespace

// Qt Test keeps each data row in a QVariant, so these types need metatype declarations before
// addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(Ends)
Q_DECLARE_METATYPE(Arms)
Q_DECLARE_METATYPE(std::vector<int>)

class TestHints : public QObject {
    Q_OBJECT
private slots:
    void acceptingArms_data();
    void acceptingArms();
    void placesGlowForTheLiftedBone();
    void seatOnTurnIsLit();
    void roundSummaryText_data();
    void roundSummaryText();
    void roundEndIsSummed();
    void shakeDiesAway();
    void refusalShakesTheHand_data();
    void refusalShakesTheHand();
};

// Ends holds one ArmEnd per arm, arms 1 to 4 in order, and Arms the expected accept flag for each;
// the row names place index 0 up, 1 right, 2 down and 3 left.
void TestHints::acceptingArms_data()
{
    QTest::addColumn<int>("bone");
    QTest::addColumn<int>("spinner");
    QTest::addColumn<Ends>("ends");
    QTest::addColumn<Arms>("takes");
    const int s44 = boneOf(4, 4);
    // 4-2 outermost: which half is out depends on the arm and the orientation.
    const int b24 = boneOf(2, 4);
    // An empty arm takes bones showing the spinner's number: 4-1 matches the 4-4 spinner on all
    // four arms.
    QTest::newRow("empty board: the spinner's number everywhere")
        << boneOf(4, 1) << s44 << Ends{} << Arms{true, true, true, true};
    QTest::newRow("empty board, no match") << boneOf(3, 5) << s44 << Ends{} << Arms{};
    // A spinner of 0 or a lifted bone of 0 stands for none, and then no arm accepts.
    QTest::newRow("no spinner yet") << boneOf(0, 0) << 0 << Ends{} << Arms{};
    QTest::newRow("no bone lifted") << 0 << s44 << Ends{} << Arms{};
    // Worked through: with orientation 1 on arms 1 and 4, 2-4's top number 2 is open, so 2-6 fits
    // there; empty arms 2 and 3 need a 4.
    QTest::newRow("up and left, orientation 1: top number out")
        << boneOf(2, 6) << s44 << Ends{ArmEnd{1, b24, 1}, {}, {}, ArmEnd{3, b24, 1}} << Arms{true, false, false, true};
    // Orientation 0 leaves 4 open on the same arms, and 2-6 fits nowhere.
    QTest::newRow("up and left, orientation 0: bottom number out")
        << boneOf(2, 6) << s44 << Ends{ArmEnd{1, b24, 0}, {}, {}, ArmEnd{3, b24, 0}}
        << Arms{false, false, false, false};
    // Arm 1's 3-4 shows 3, arm 2's 4-5 shows 5, arm 3's 0-4 shows 4 and empty arm 4 the spinner's
    // 4, so 4-0 fits arms 3 and 4.
    QTest::newRow("right and down, orientation 1: bottom number out")
        << boneOf(4, 0) << s44
        << Ends{ArmEnd{2, boneOf(3, 4), 1}, ArmEnd{1, boneOf(4, 5), 1}, ArmEnd{1, boneOf(0, 4), 1}, {}}
        << Arms{false, false, true, true};
    // With orientation 0 arms 2 and 3 show their top 3, so 3-3 fits them; empty arm 1 needs the
    // spinner's 4.
    QTest::newRow("right and down, orientation 0: top number out")
        << boneOf(3, 3) << s44 << Ends{ArmEnd{}, ArmEnd{4, boneOf(3, 6), 0}, ArmEnd{2, boneOf(3, 5), 0}, {}}
        << Arms{false, true, true, false};
    // Arm 1 shows 4 with a first field of 25 and refuses the 4-4, while arm 2 at 24 accepts it;
    // the empty arms need the 1-1 spinner's 1.
    QTest::newRow("a full arm takes nothing")
        << boneOf(4, 4) << boneOf(1, 1) << Ends{ArmEnd{25, boneOf(4, 6), 0}, ArmEnd{24, boneOf(0, 4), 1}, {}, {}}
        << Arms{false, true, false, false};
}

void TestHints::acceptingArms()
{
    QFETCH(int, bone);
    QFETCH(int, spinner);
    QFETCH(Ends, ends);
    QFETCH(Arms, takes);
    QCOMPARE(table::openends::accepting(bone, spinner, ends), takes);
}

void TestHints::placesGlowForTheLiftedBone()
{
    Harness h;
    h.w->show();
    h.login(1, "Ann", "Bob");
    // Hand left to right: 0-4, 1-2, 3-6.
    h.feed(wire::build(wire::msg::to_window::HandDealt{1, {{1, boneOf(0, 4)}, {2, boneOf(1, 2)}, {3, boneOf(3, 6)}}})
           + wire::build(wire::msg::to_window::Spinner{boneOf(4, 4)})
           // 4-6 on arm 2 leaves 6 open there; 2-4 on arm 4 leaves 2.
           + wire::build(Placed{2, 6, 1, boneOf(4, 6), 2, 1, 1}) + wire::build(Placed{2, 5, 2, boneOf(2, 4), 4, 1, 1}));
    // Lists the glowing arms as digits, such as "13" for arms 1 and 3.
    const auto glowing = [&] {
        QString arms;
        for (int arm = 1; arm <= 4; ++arm)
            if (h.shown(QString("glow_%1").arg(arm)))
                arms += QString::number(arm);
        return arms;
    };
    // Finds the slot holding a bone by its picture's tag, or an empty name when no slot does.
    const auto slotShowing = [&](int bone) {
        for (int s = 1; s <= 7; ++s)
            if (h.pic(QString("bone_%1").arg(s))->tag() == bone)
                return QString("bone_%1").arg(s);
        return QString();
    };
    h.mouse(slotShowing(boneOf(0, 4)), Qt::LeftButton);
    QCOMPARE(glowing(), QString());  // not the player's turn: nothing lifts, nothing glows
    h.feed(wire::build(NextTurn{1, 3, 0, 14}));
    const struct {
        int bone;
        QString arms;
    } picks[] = {{boneOf(0, 4), "13"}, {boneOf(1, 2), "4"}, {boneOf(3, 6), "2"}, {boneOf(3, 6), ""}};
    for (const auto &p : picks) {
        h.mouse(slotShowing(p.bone), Qt::LeftButton);
        QCOMPARE(glowing(), p.arms);
    }
    // Each glow lies round its place marker.
    h.mouse(slotShowing(boneOf(0, 4)), Qt::LeftButton);
    // Each glow is centred on its place marker and wholly contains it.
    QCOMPARE(h.get("glow_1")->geometry().center(), h.get("place_1")->geometry().center());
    QVERIFY(h.get("glow_1")->geometry().contains(h.get("place_1")->geometry()));
    // Placing, refusal and the other seat's turn put the light out.
    h.mouse("place_1", Qt::LeftButton, true);
    QCOMPARE(glowing(), QString());
    h.feed(wire::build(wire::msg::to_window::PlaceRefused{1}));
    h.mouse(slotShowing(boneOf(1, 2)), Qt::LeftButton);
    QCOMPARE(glowing(), QString("4"));
    h.feed(wire::build(NextTurn{2, 7, 0, 14}));
    QCOMPARE(glowing(), QString());
}

void TestHints::seatOnTurnIsLit()
{
    Harness h;
    h.w->show();
    h.login(2, "Ann", "Bob");
    QVERIFY(!h.shown("glow_turn"));
    // The turn goes to seat 1, to the window's own seat 2, and back, so the glow is checked moving
    // both ways.
    for (int seat : {1, 2, 1}) {
        h.feed(wire::build(NextTurn{seat, 7, 0, 14}));
        QVERIFY(h.shown("glow_turn"));
        const QRect lit = h.get("glow_turn")->geometry();
        for (const QString &on :
             {QString("label_playername%1").arg(seat), QString("label_score%1").arg(seat), QString("image_Turn")})
            QVERIFY2(lit.contains(h.get(on)->geometry()), qPrintable(on));
        // 3 - seat is the other seat, whose name label must lie outside the lit area.
        QVERIFY(!lit.intersects(h.get(QString("label_playername%1").arg(3 - seat))->geometry()));
    }
    // The round's end puts the turn glow out.
    h.feed(wire::build(wire::msg::to_window::RoundScored{0, int(wire::RoundEnd::Blocked), 5, 5, 7, 7, {}}));
    QVERIFY(!h.shown("glow_turn"));
}

void TestHints::roundSummaryText_data()
{
    using Hand = std::vector<int>;
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("winner");  // as the host names it
    QTest::addColumn<Hand>("left1");
    QTest::addColumn<Hand>("left2");
    QTest::addColumn<QString>("says");
    const int out = int(wire::RoundEnd::WentOut), blocked = int(wire::RoundEnd::Blocked);
    const Hand none, blank{boneOf(0, 0)}, some{boneOf(3, 6)};
    // The seat whose hand is empty is the one that went out, even where the host names the other
    // seat; a seat left with the 0-0 alone is named after it, one holding the 0-0 among others is
    // not.
    QTest::newRow("seat 1 out") << out << 1 << none << some << "Ann went out.";
    QTest::newRow("seat 2 out") << out << 2 << some << none << "Bob went out.";
    QTest::newRow("seat 2 out, seat 1 named for its 0-0")
        << out << 1 << blank << none << "Bob went out. Ann held only the 0-0.";
    QTest::newRow("seat 1 out, seat 2 left with the 0-0")
        << out << 1 << none << blank << "Ann went out. Bob held only the 0-0.";
    QTest::newRow("the 0-0 among others is just a bone")
        << out << 2 << Hand{boneOf(0, 0), boneOf(1, 1)} << none << "Bob went out.";
    QTest::newRow("blocked") << blocked << 0 << Hand{boneOf(1, 2)} << some << "Blocked: no more moves.";
    QTest::newRow("blocked, seat 2 left with the 0-0")
        << blocked << 2 << Hand{boneOf(0, 1)} << blank << "Blocked: no more moves. Bob held only the 0-0.";
    // With both hands empty the summary falls back on the host's winner, and a winner of 0 reads
    // as blocked.
    QTest::newRow("hands not told: the host's word") << out << 2 << none << none << "Bob went out.";
    QTest::newRow("hands not told, no seat named") << out << 0 << none << none << "Blocked: no more moves.";
}

void TestHints::roundSummaryText()
{
    using Hand = std::vector<int>;
    QFETCH(int, reason);
    QFETCH(int, winner);
    QFETCH(Hand, left1);
    QFETCH(Hand, left2);
    QFETCH(QString, says);
    // Sums a hand's pips; each SeatResult gets this as its round points and 10 or 20 plus it as
    // its total.
    const auto pips = [](const Hand &h) {
        int sum = 0;
        for (int bone : h)
            sum += wire::bones::pipsOf(bone);
        return sum;
    };
    // Every row ends with this points text, so says holds only the opening that varies.
    const QString points = QString(" Points: Ann +%1 (total %2), Bob +%3 (total %4)")
                               .arg(pips(left1))
                               .arg(10 + pips(left1))
                               .arg(pips(left2))
                               .arg(20 + pips(left2));
    QCOMPARE(table::roundSummary(reason, winner,
                                 {table::SeatResult{"Ann", pips(left1), 10 + pips(left1), left1},
                                  table::SeatResult{"Bob", pips(left2), 20 + pips(left2), left2}}),
             says + points);
}

// The solo game's case: the computer player places its last bone while the
// player holds only the 0-0, so the host names the player's seat.
void TestHints::roundEndIsSummed()
{
    Harness h;
    h.w->show();
    h.login(1, "You", "Zizo");
    QVERIFY(!h.shown("label_roundsummary"));
    // The host names seat 1 while it holds only the 0-0, with totals 20 and 3 and no bonuses.
    h.feed(wire::build(
        wire::msg::to_window::RoundScored{1, int(wire::RoundEnd::WentOut), 20, 0, 3, 0, {{1, boneOf(0, 0)}}}));
    // Beside the status line, which keeps its own words.
    QCOMPARE(h.text("label_status"), QString("Round Over. You are out of bones"));
    QVERIFY(h.shown("label_roundsummary"));
    // The status keeps the host's word for seat 1, while the summary, going by the hands, says
    // Zizo went out.
    QCOMPARE(h.text("label_roundsummary"),
             QString("Zizo went out. You held only the 0-0. Points: You +0 (total 20), Zizo +0 (total 3)"));
    // A new spinner starts the next round and hides the summary.
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(5, 5)}));
    QVERIFY(!h.shown("label_roundsummary"));
}

void TestHints::shakeDiesAway()
{
    QCOMPARE(table::motion::shake(0.0), 0);
    QCOMPARE(table::motion::shake(1.0), 0);
    int widest = 0;
    // Samples every millisecond: the offset stays within kShakePx and its widest swing comes
    // within one pixel of it.
    for (int ms = 0; ms <= table::motion::kShakeMs; ++ms) {
        const int dx = table::motion::shake(double(ms) / table::motion::kShakeMs);
        QVERIFY(std::abs(dx) <= table::motion::kShakePx);
        widest = std::max(widest, std::abs(dx));
    }
    QVERIFY(widest >= table::motion::kShakePx - 1);
}

namespace {
// A desktop that asks for no animation.
class StillStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        // Reports 0 for the animation duration hint and leaves every other hint to the base style.
        return hint == SH_Widget_Animation_Duration ? 0 : QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
}  // namespace

void TestHints::refusalShakesTheHand_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("still");
    QTest::addColumn<bool>("shakes");
    // A shown window shakes; a hidden one, or one whose style asks for no animation, does not.
    QTest::newRow("shown") << true << false << true;
    QTest::newRow("hidden") << false << false << false;
    QTest::newRow("no animation asked") << true << true << false;
}

void TestHints::refusalShakesTheHand()
{
    QFETCH(bool, shown);
    QFETCH(bool, still);
    QFETCH(bool, shakes);
    Harness h;
    StillStyle style;
    if (still)
        h.w->setStyle(&style);
    h.w->setVisible(shown);
    h.login(1, "Ann", "Bob");
    h.feed(wire::build(wire::msg::to_window::HandDealt{1, {{1, boneOf(0, 4)}, {2, boneOf(1, 2)}}})
           + wire::build(wire::msg::to_window::Spinner{boneOf(6, 6)}) + wire::build(NextTurn{1, 2, 0, 14}));
    // Reads the x of all seven slots, empty ones included.
    const auto xs = [&] {
        std::vector<int> out;
        for (int s = 1; s <= 7; ++s)
            out.push_back(h.pic(QString("bone_%1").arg(s))->x());
        return out;
    };
    const std::vector<int> rest = xs();
    h.mouse("bone_2", Qt::LeftButton);
    h.mouse("place_1", Qt::LeftButton, true);
    h.feed(wire::build(wire::msg::to_window::PlaceRefused{1}));
    // The refusal is shown at once, and the next message does not wait.
    QCOMPARE(h.text("label_status"), QString("That is not a valid play"));
    // The shake does not hold up the messages that follow the refusal.
    h.feed(wire::build(wire::msg::to_window::DrawSeen{2, 6, 13}));
    QCOMPARE(h.text("label_status"), QString("Bob drew a bone."));
    bool moved = false;
    // Steps through the shake one frame at a time on the harness clock, checking each slot's
    // offset from rest equals slot 1's and stays within kShakePx.
    for (int ms = 0; ms < table::motion::kShakeMs; ms += table::Motion::kFrameMs) {
        const std::vector<int> now = xs();
        for (std::size_t i = 0; i < now.size(); ++i) {
            QCOMPARE(now[i] - rest[i], now[0] - rest[0]);  // the row moves as one
            QVERIFY(std::abs(now[i] - rest[i]) <= table::motion::kShakePx);
        }
        moved = moved || now != rest;
        h.clock.advance(table::Motion::kFrameMs);
    }
    QCOMPARE(moved, shakes);
    // One frame past kShakeMs every slot is back at its resting x.
    h.clock.advance(table::Motion::kFrameMs);
    QCOMPARE(xs(), rest);
}

QTEST_MAIN(TestHints)
#include "test_hints.moc"
