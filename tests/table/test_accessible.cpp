/*
 * Checks the names a screen reader gets for the player window's hand slots, board places, buttons
 * and chat widgets, and for the game start dialog's start button. Each test builds its own
 * Harness, drives it with host messages, and reads names through spokenName, so every expected
 * string depends only on widget state after those messages. Most tests first call dealt, which
 * logs in at seat 1 and deals six bones around a 4–4 spinner.
 */
#include "shell/game_start_dialog.h"
#include "tests/table/harness.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

// The name a screen reader announces for a widget.
QString spokenName(QWidget *w)
{
    // A widget with no accessible interface yields an empty name, so the comparison fails instead
    // of crashing.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// Joins two values with an en dash, so dash(1, 3) gives "1–3", the form the names use.
QString dash(int a, int b) { return QStringLiteral("%1\u2013%2").arg(a).arg(b); }

// 1-3, 0-0, 2-2, 0-5, 6-6, 1-1 in slots 1..6; slot 7 left empty.
const std::vector<wire::msg::Pair> kDeal = {{1, boneOf(1, 3)}, {2, boneOf(0, 0)}, {3, boneOf(2, 2)},
                                            {4, boneOf(0, 5)}, {5, boneOf(6, 6)}, {6, boneOf(1, 1)}};

// Seat 1 is both the login seat and the seat dealt to, so kDeal lands in this window's own hand;
// boneOf(6, 6) works out to 1 + 7 + 6 + 5 + 4 + 3 + 2 = 28.
void dealt(Harness &h)
{
    h.w->show();
    h.login(1, "Ann", "Bob");
    h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), std::to_string(100)}));
    h.feed(wire::build(wire::msg::to_window::HandDealt{1, kDeal}));
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(4, 4)}));
}

}  // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void handSaysItsBones();
    void placesSayTheirArmAndEnd_data();
    void placesSayTheirArmAndEnd();
    void controlsAreNamed_data();
    void controlsAreNamed();
    void changedPhraseIsSaid();
    void startOfTheGameStartDialogIsNamed();
};

void TestAccessible::handSaysItsBones()
{
    Harness h;
    dealt(h);
    // Each slot names the bone it holds, wherever sorting moved it; smaller number first, as drawn.
    const std::pair<int, int> halves[] = {{1, 3}, {0, 0}, {2, 2}, {0, 5}, {6, 6}, {1, 1}};
    // Slot s holds kDeal[s - 1], so halves is indexed the same way.
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(spokenName(h.pic(QString("bone_%1").arg(s))),
                 "Your hand: " + dash(halves[s - 1].first, halves[s - 1].second));
    QCOMPARE(spokenName(h.pic("bone_7")), QStringLiteral("Your hand: empty slot"));

    // Placing from slot 5 empties it; drawing into slot 7 fills it: the names follow.
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 6, 0, 14}));
    h.feed(wire::build(wire::msg::to_window::Placed{1, 5, 5, boneOf(6, 6), 1, 1, 0}));
    // Tag 0 marks the emptied slot, and the spoken name switches to the empty wording with it.
    QCOMPARE(h.pic("bone_5")->tag(), 0);
    QCOMPARE(spokenName(h.pic("bone_5")), QStringLiteral("Your hand: empty slot"));
    h.feed(wire::build(wire::msg::to_window::BoneDrawn{1, 7, boneOf(3, 5)}));
    // The drawn 3–5 fills slot 7, which had been empty since the deal.
    QCOMPARE(h.pic("bone_7")->tag(), boneOf(3, 5));
    QCOMPARE(spokenName(h.pic("bone_7")), "Your hand: " + dash(3, 5));
}

void TestAccessible::placesSayTheirArmAndEnd_data()
{
    // Arms 1 to 4 run up, right, down and left, and each name prefixes every state of that arm's
    // place.
    QTest::addColumn<int>("arm");
    QTest::addColumn<QString>("armName");
    QTest::newRow("up") << 1 << "Up arm";
    QTest::newRow("right") << 2 << "Right arm";
    QTest::newRow("down") << 3 << "Down arm";
    QTest::newRow("left") << 4 << "Left arm";
}

void TestAccessible::placesSayTheirArmAndEnd()
{
    QFETCH(int, arm);
    QFETCH(QString, armName);
    Harness h;
    h.login(1, "Ann", "Bob");
    const QString place = QString("place_%1").arg(arm);
    // Before any spinner the place is named empty; the spinner turns it into a target.
    QCOMPARE(spokenName(h.pic(place)), armName + ": empty");
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(4, 4)}));
    QCOMPARE(spokenName(h.pic(place)), armName + ": place a bone here");

    // Seat 2 lays 4–2 at position 1 of this row's arm.
    h.feed(wire::build(wire::msg::to_window::Placed{2, 6, 3, boneOf(4, 2), arm, 1, 0}));
    // The end bone's halves as painted: the layers after the blank face are its two pip pictures.
    const auto &layers = h.pic(place)->layers();
    // Layer 0 is the blank face, and layers 1 and 2 are the halves in painted order.
    QCOMPARE(layers.size(), std::size_t(3));
    const int first = layers[1].index, second = layers[2].index;
    // Which half is painted first depends on orientation and arm, so only the pair is checked; the
    // name must then follow the painted order.
    QCOMPARE(std::minmax(first, second), std::minmax(2, 4));
    QCOMPARE(spokenName(h.pic(place)), armName + ": ends with " + dash(first, second));

    // A new round's spinner offers the marker again.
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(5, 5)}));
    QCOMPARE(spokenName(h.pic(place)), armName + ": place a bone here");
}

void TestAccessible::controlsAreNamed_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    // Phrase button 10 is named for chatter sounds rather than for a phrase.
    QTest::newRow("draw") << "button_draw"
                          << "Draw";
    QTest::newRow("pass") << "button_pass"
                          << "Pass";
    QTest::newRow("start") << "button_start"
                           << "Start Game";
    QTest::newRow("chat pane") << "mainchat"
                               << "Table chat";
    QTest::newRow("chat entry") << "mychat"
                                << "Chat message";
    QTest::newRow("phrase 1") << "b_phrase1"
                              << "Say: Way To Go!";
    QTest::newRow("phrase 9") << "b_phrase9"
                              << "Say: Good Game Everyone!";
    QTest::newRow("sounds") << "b_phrase10"
                            << "Chatter sounds";
}

void TestAccessible::controlsAreNamed()
{
    QFETCH(QString, widget);
    QFETCH(QString, name);
    Harness h;
    // Dealt first, so every control is named in its in-game state.
    dealt(h);
    QCOMPARE(spokenName(h.get(widget)), name);
}

void TestAccessible::changedPhraseIsSaid()
{
    Harness h;
    // Setting phrase 3 must rename its button at once, with no login or deal needed.
    h.w->chat()->setPhrase(3, "Well played");
    QCOMPARE(spokenName(h.get("b_phrase3")), QStringLiteral("Say: Well played"));
}

void TestAccessible::startOfTheGameStartDialogIsNamed()
{
    shell::GameStartDialog dialog;
    auto *start = dialog.findChild<QWidget *>("button_start");
    QVERIFY(start);
    // The dialog's own start button reads "Start", unlike the table's "Start Game".
    QCOMPARE(spokenName(start), QStringLiteral("Start"));
}

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
