// A window's check of a round against the seed, fed by hand. The seed is
// the bytes 0..31, whose deal the deal test pins:
//   seat 1: 5-6 3-5 2-5 1-2 1-5 1-6 5-5   (27 21 17 9 12 13 26)
//   seat 2: 3-3 2-6 1-3 3-4 4-6 0-3 0-4   (19 18 10 20 25 4 5)
//   draws:  1-4 1-1 0-6 0-0 2-4 ..        (11 8 7 1 16 ..)
//   spinner 1-1 (8)
#include "deal/commitment.h"
#include "deal/deal_check.h"

#include <QTest>

#include <functional>

// Drives a DealCheck through a promise, the events a window sees, and a reveal. It then checks the
// verdict's text and alarm for fair play, each kind of mismatch, late arrival, and missing or
// extra reveals.
class TestDealCheck : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void missingRevealIsReportedAtTheNextPromise();
    void revealWithoutPromiseSaysNothing();
};

namespace {

using deal::DealCheck;
using deal::Pair;

deal::Seed counting()
{
    deal::Seed seed{};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = std::uint8_t(i);
    return seed;
}

// Seat 1's dealt hand as (hand position, bone) pairs, positions 1 to 7.
const std::vector<Pair> kHand1{{1, 27}, {2, 21}, {3, 17}, {4, 9}, {5, 12}, {6, 13}, {7, 26}};
// Seat 2's dealt bones in deal order.
const std::vector<int> kBones2{19, 18, 10, 20, 25, 4, 5};

// Every bone still held by seat 2, as the round's end lists them.
std::vector<Pair> seat2Holds(const std::vector<int> &bones)
{
    // Here each pair is (seat, bone), the form roundEnded takes, not the (position, bone) form
    // that dealt takes.
    std::vector<Pair> left;
    for (const int bone : bones)
        left.emplace_back(2, bone);
    return left;
}

// A short round seen by seat 1 from the deal: it plays 5-6, seat 2 draws
// 1-4 and plays it, seat 1 draws 1-1 into position 1 and goes on to the
// round's end holding the rest.
void playedRound(DealCheck &c, std::vector<Pair> hand = kHand1, int drawn = 8)
{
    c.dealt(1, hand);
    c.spinner(8);
    c.placed(1, 27);
    c.drew(2);
    c.placed(2, 11);
    // ownDraw names the bone seat 1 saw enter its hand position 1; drew(1) is the draw as every
    // window sees it, with no bone named.
    c.ownDraw(1, drawn);
    c.drew(1);
    c.placed(1, 8);
    // Seat 1 played 27 and its drawn 8, so it ends holding its other six dealt bones; seat 2
    // played only its drawn 11 and holds all seven dealt ones.
    std::vector<Pair> left{{1, 21}, {1, 17}, {1, 9}, {1, 12}, {1, 13}, {1, 26}};
    const auto two = seat2Holds(kBones2);
    left.insert(left.end(), two.begin(), two.end());
    c.roundEnded(left);
}

// One verdicts row: seen replays events into the check, difference is the expected sentence after
// kUnfair, late expects the joined-during-the-round note, and reveal is what the host reveals, by
// default the committed seed in hex.
struct Case {
    const char *name;
    std::function<void(DealCheck &)> seen;
    std::string difference;  // empty: fair
    bool late = false;
    std::string reveal = deal::hexOf(counting());
};

const std::vector<Case> &cases()
{
    // Built once on first use and then reused, so verdicts_data and verdicts index the same cases
    // by position.
    static const std::vector<Case> all{
        {"a seat from the deal", [](DealCheck &c) { playedRound(c); }, ""},
        {"a watcher from the deal",
         [](DealCheck &c) {
             c.spinner(8);
             c.drew(1);
             c.drew(2);
             c.placed(2, 8);  // the second draw went to seat 2
             // Seat 1 drew first and so plays the first draw, 11; a watcher sees no hands, so
             // these plays are all it can check.
             c.placed(1, 11);
         },
         ""},
        {"own hand swapped",
         [](DealCheck &c) {
             auto hand = kHand1;
             // hand[2] is position 3, and bone 16 is by the seed a later draw, so only that
             // position is reported.
             hand[2].second = 16;
             playedRound(c, hand);
         },
         "Your hand position 3 was dealt 2-4; the seed deals 2-5 there."},
        {"own draw swapped", [](DealCheck &c) { playedRound(c, kHand1, 7); },
         "Your draw into hand position 1 gave 0-6; by the seed it was 1-1."},
        {"own play of the other seat's bone",
         [](DealCheck &c) {
             c.dealt(1, kHand1);
             // 19 is seat 2's first dealt bone, so seat 1 could not have had it.
             c.placed(1, 19);
         },
         "You played 3-3, a bone the seed gave to neither your hand nor your draws."},
        {"a play of the other seat's draw",
         [](DealCheck &c) {
             c.spinner(8);
             c.drew(1);
             // Seat 1 made the first draw, which by the seed is 11, so seat 2 playing it is
             // flagged.
             c.placed(2, 11);
         },
         "Seat 2 played 1-4, a bone the seed gave to neither its hand nor its draws."},
        {"a bone held at the end that was never given",
         [](DealCheck &c) {
             // 19 is seat 2's own bone and passes; only 27, dealt to seat 1, is named.
             c.roundEnded({{2, 19}, {2, 27}});
         },
         "Seat 2 held 5-6 at the round's end, a bone the seed gave to neither its hand nor its draws."},
        {"a bone given that vanished by the end",
         [](DealCheck &c) {
             c.placed(1, 27);
             // Seat 2's list lacks 4 (0-3), and no play of it was reported, so the bone has
             // vanished.
             auto left = seat2Holds({19, 18, 10, 20, 25, 5});
             left.insert(left.begin(), {{1, 21}, {1, 17}, {1, 9}, {1, 12}, {1, 13}, {1, 26}});
             c.roundEnded(left);
         },
         "The seed gave 0-3 to seat 2, but seat 2 neither played it nor held it at the round's end."},
        {"the spinner", [](DealCheck &c) { c.spinner(28); }, "The spinner was 6-6; the seed makes it 1-1."},
        {"more draws than the boneyard",
         [](DealCheck &c) {
             // The 28 bones less 14 dealt leave 14 to draw; the fifteenth draw, at i = 14, falls
             // to seat 1 + 14 % 2 = 1, matching the sentence.
             for (int i = 0; i < 15; ++i)
                 c.drew(1 + i % 2);
         },
         "Seat 1 drew a bone when by the seed the boneyard was empty."},
        {"another seed", [](DealCheck &c) { playedRound(c); },
         "The revealed seed does not hash to the commitment given before the deal.", false, deal::hexOf(deal::Seed{})},
        {"no seed at all", [](DealCheck &) {},
         "The host revealed something other than a seed of 64 lowercase hex digits.", false, "dealt fairly"},
        {"a watcher arriving late",
         [](DealCheck &c) {
             // Two bones drawn before it came, 5-6 and the first draw, 1-4, on the table.
             c.joined(0, {}, 8, 12, {27, 11});
             // The fourth argument of joined counts bones left to draw: 12 here means the first
             // two draws are already out, so seat 2's draw is the third, 7.
             c.drew(2);
             c.placed(2, 7);  // the third draw, 0-6
             c.placed(1, 8);  // the second draw, by one seat or the other
             // Only two held bones are listed at the end, yet the verdict is fair.
             c.roundEnded({{1, 21}, {2, 19}});
         },
         "", true},
        {"a seat arriving late holding its dealt and drawn bones",
         [](DealCheck &c) {
             // Position 1 holds seat 2's first dealt bone, 19, and position 3 the first draw, 11;
             // that is allowed, since 13 left to draw means one bone was drawn.
             c.joined(2, {{1, 19}, {3, 11}}, 8, 13, {});
         },
         "", true},
        {"a seat arriving late holding a bone not drawn yet",
         [](DealCheck &c) {
             // Bone 8 is the second draw, but 13 left to draw means only the first had been drawn.
             c.joined(2, {{1, 19}, {3, 8}}, 8, 13, {});
         },
         "When you joined, your hand position 3 held 1-1, which the seed had neither dealt there nor let anyone "
         "draw yet.",
         true},
        {"a table bone not drawn yet when arriving",
         [](DealCheck &c) {
             // 14 left means nothing was drawn yet, so the first draw, 11, cannot be on the table;
             // 27 is dealt and passes.
             c.joined(0, {}, 8, 14, {27, 11});
         },
         "1-4 lay on the table when you joined, but the seed had neither dealt it nor let anyone draw it yet.", true},
        {"a late arrival's spinner", [](DealCheck &c) { c.joined(0, {}, 1, 14, {}); },
         "The spinner was 0-0; the seed makes it 1-1.", true},
    };
    return all;
}

}  // namespace

void TestDealCheck::verdicts_data()
{
    QTest::addColumn<int>("index");
    // Rows are named after the cases and carry only their index.
    for (std::size_t i = 0; i < cases().size(); ++i)
        QTest::newRow(cases()[i].name) << int(i);
}

void TestDealCheck::verdicts()
{
    QFETCH(int, index);
    const Case &c = cases()[std::size_t(index)];
    DealCheck check;
    // A first promise with nothing pending returns no verdict.
    QVERIFY(!check.promise(deal::commitmentOf(counting())));
    c.seen(check);
    // Every case made a promise first, so reveal yields a verdict here.
    const auto verdict = check.reveal(c.reveal);
    QVERIFY(verdict);
    if (c.difference.empty()) {
        const std::string fair(DealCheck::kFair);
        QCOMPARE(verdict->text,
                 c.late ? fair + " This window joined during the round, so it checked only what it saw." : fair);
        QVERIFY(!verdict->alarm);
    } else {
        // An unfair verdict is kUnfair, a space and the expected difference, and it raises the
        // alarm.
        QCOMPARE(verdict->text, std::string(DealCheck::kUnfair) + " " + c.difference);
        QVERIFY(verdict->alarm);
    }
    // The reveal settles the promise, so promised() is false afterwards.
    QVERIFY(!check.promised());
}

void TestDealCheck::missingRevealIsReportedAtTheNextPromise()
{
    DealCheck check;
    QVERIFY(!check.promise(deal::commitmentOf(counting())));
    check.spinner(28);  // would not match, but is never judged
    // A second promise while the first was never revealed returns an alarm verdict about the
    // missed deal and starts the new round.
    const auto missing = check.promise(deal::commitmentOf(counting()));
    QVERIFY(missing);
    QCOMPARE(missing->text,
             std::string("The host never revealed the seed of the previous deal, so that deal could not be checked."));
    QVERIFY(missing->alarm);
    // The new round starts clean.
    playedRound(check);
    // The verdict is fair although spinner(28) disagreed under the earlier promise, so nothing
    // seen before the new promise carries over.
    QCOMPARE(check.reveal(deal::hexOf(counting()))->text, std::string(DealCheck::kFair));
}

void TestDealCheck::revealWithoutPromiseSaysNothing()
{
    // A window that arrived after the round was revealed, or a repeated reveal.
    DealCheck check;
    // No promise is pending, so there is nothing to judge and no verdict.
    QVERIFY(!check.reveal(deal::hexOf(counting())));
    QVERIFY(!check.promise(deal::commitmentOf(counting())));
    QVERIFY(check.reveal(deal::hexOf(counting())));
    // The first reveal used up the promise, so repeating it yields nothing.
    QVERIFY(!check.reveal(deal::hexOf(counting())));
}

QTEST_APPLESS_MAIN(TestDealCheck)
#include "test_deal_check.moc"
