/*
 * Drives one player window through a game's messages and clicks, and checks what it shows, plays
 * and sends. Each test builds its own Harness and mostly brings it to a dealt hand with dealt().
 * It then feeds host messages made by wire::build, clicks widgets by object name, and reads back
 * slot heights and x positions, labels, picture layers and the harness's records of sent messages,
 * sounds, boxes and tally. Clearing h.sounds or h.sent before a step makes only that step's output
 * count.
 */
#include "tests/table/harness.h"

#include <QAction>

namespace {
// Pairs slot numbers 1 to 7 with the bones dealt into them; slot 1 gets 1-3 and slot 6 gets 1-1,
// which later tests rely on.
const std::vector<wire::msg::Pair> kDeal = {  // 1-3, 0-0, 2-2, 0-5, 6-6, 1-1, 3-4
    {1, boneOf(1, 3)}, {2, boneOf(0, 0)}, {3, boneOf(2, 2)}, {4, boneOf(0, 5)},
    {5, boneOf(6, 6)}, {6, boneOf(1, 1)}, {7, boneOf(3, 4)}};
// The same seven bones in the order the window must show them left to right once it has sorted the
// deal.
const std::vector<int> kSorted = {boneOf(0, 0), boneOf(0, 5), boneOf(1, 1), boneOf(1, 3),
                                  boneOf(2, 2), boneOf(3, 4), boneOf(6, 6)};

// host::Seat 1 "Ann" (me) holding the example deal, with the board started.
void dealt(Harness &h, int seat = 1)
{
    h.w->show();
    h.login(seat, "Ann", "Bob");
    // The second field is the score to play to: the winner test feeds 150 here and then reads
    // "Play to Score: 150".
    h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), std::to_string(100)}));
    h.feed(wire::build(wire::msg::to_window::HandDealt{seat, kDeal}));
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(4, 4)}));
    // Drops the sounds of the start and deal so each test asserts only the sounds its own steps
    // cause.
    h.sounds.clear();
}
}  // namespace

// Qt Test runs each private slot as a test function, and runs a slot ending in _data first to fill
// the rows its partner slot reads.
class TestFlow : public QObject {
    Q_OBJECT
private slots:
    void dealIsSorted();
    void placingClosesUpTheHand();
    void drawnBoneGoesLeftUntilSorted();
    void selection();
    void placeClick_data();
    void placeClick();
    void turnButtons_data();
    void turnButtons();
    void drawAndPassSendOnce();
    void refusal();
    void roundEnd_data();
    void roundEnd();
    void roundEndShowsHandsFaceUp();
    void winner_data();
    void winner();
    void gameStartFillsEmptySeat();
    void startButtonNeedsLogin();
};

// Sorting moves the slot pictures, not the bones in them: after the sort slot 1 still holds 1-3
// while the left-to-right order matches kSorted.
void TestFlow::dealIsSorted()
{
    Harness h;
    dealt(h);
    QCOMPARE(h.handLeftToRight(), kSorted);
    // At rest every slot's top is 380; a raised bone sits at 375.
    for (int s = 1; s <= 7; ++s)
        QCOMPARE(h.slotTop(s), 380);
    // 1-3 is drawn upright: blank face, 1 on top, 3 below.
    const std::vector<table::Picture::Layer> face = {{resources::List::back_v, 0, {0, 0}},
                                                     {resources::List::dots_v, 1, {3, 3}},
                                                     {resources::List::dots_v, 3, {3, 35}}};
    // The upright face is three layers: the blank back at the origin, the top number's dots at (3,
    // 3) and the bottom number's at (3, 35).
    QCOMPARE(h.pic("bone_1")->layers(), face);
    // A deal for the other seat changes nothing.
    h.feed(wire::build(wire::msg::to_window::HandDealt{2, {{1, boneOf(5, 5)}}}));
    QCOMPARE(h.pic("bone_1")->tag(), boneOf(1, 3));
    // A deal naming a number that is no bone is refused whole.
    const auto before = h.handLeftToRight();
    // The comparison with before shows that no part of the deal is applied, not even its valid
    // pairs.
    h.feed("CMD_dealmybones+1+2+40\xFF");
    QCOMPARE(h.handLeftToRight(), before);
}

void TestFlow::placingClosesUpTheHand()
{
    Harness h;
    dealt(h);
    // The third bone from the left is 1-1, in slot 6.
    h.feed(wire::build(wire::msg::to_window::Placed{1, 6, 6, boneOf(1, 1), 2, 1, 0}));
    std::vector<int> expected = kSorted;
    expected.erase(expected.begin() + 2);
    expected.insert(expected.begin(), 0);
    QCOMPARE(h.handLeftToRight(), expected);
    QVERIFY(h.pic("bone_6")->isBlank());
    QCOMPARE(h.pic("bone_6")->x(), 14);
    // Another seat's placement leaves the hand alone.
    h.feed(wire::build(wire::msg::to_window::Placed{2, 6, 2, boneOf(4, 5), 1, 1, 1}));
    QCOMPARE(h.handLeftToRight(), expected);
}

void TestFlow::drawnBoneGoesLeftUntilSorted()
{
    Harness h;
    dealt(h);
    h.feed(wire::build(wire::msg::to_window::Placed{1, 6, 6, boneOf(1, 1), 2, 1, 0}));
    // The third field, false, lets the player draw, so button_draw is shown and can be clicked.
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 6, false, 14}));
    QTest::mouseClick(h.get("button_draw"), Qt::LeftButton);
    h.feed(wire::build(wire::msg::to_window::BoneDrawn{1, 6, boneOf(5, 6)}));
    // Worked through: the drawn 5-6 fills the emptied slot, which sits leftmost, so replacing
    // index 2 and rotating the first three entries gives 5-6, 0-0, 0-5, 1-3, 2-2, 3-4, 6-6.
    std::vector<int> expected = kSorted;
    expected[2] = boneOf(5, 6);
    std::rotate(expected.begin(), expected.begin() + 2, expected.begin() + 3);
    QCOMPARE(h.handLeftToRight(), expected);  // drawn bone first, unsorted
    // After a draw the player may pass but not draw again.
    QVERIFY(h.shown("button_pass"));
    QVERIFY(!h.shown("button_draw"));
    // A right click on any bone, here slot 3's 2-2, sorts the whole hand, so the drawn bone moves
    // to its sorted place.
    h.mouse("bone_3", Qt::RightButton);
    std::vector<int> sorted = kSorted;
    sorted[2] = boneOf(5, 6);
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(h.handLeftToRight(), sorted);
    // A draw for another seat only updates the counts and status.
    h.feed(wire::build(wire::msg::to_window::DrawSeen{2, 7, 12}));
    QCOMPARE(h.text("label_status"), QString("Bob drew a bone."));
    QCOMPARE(h.text("label_bones"), QString("BONES: 12"));
}

void TestFlow::selection()
{
    Harness h;
    dealt(h);
    h.mouse("bone_1", Qt::LeftButton);  // not our turn yet
    QCOMPARE(h.slotTop(1), 380);
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 7, true, 14}));
    // Drops the turn sound so the selection sounds are counted from zero.
    h.sounds.clear();

    h.mouse("bone_1", Qt::LeftButton);
    QCOMPARE(h.slotTop(1), 375);
    QCOMPARE(h.sounds, QStringList{"selectbone"});
    // Raising another bone lowers the first, so one bone at a time is raised, and a second
    // selectbone plays.
    h.mouse("bone_4", Qt::LeftButton);  // the raise moves, with the sound
    QCOMPARE(h.slotTop(1), 380);
    QCOMPARE(h.slotTop(4), 375);
    QCOMPARE(h.sounds.size(), 2);
    // The raise follows the slot, and sorting leaves slot 4 holding its bone, so it stays raised.
    h.mouse("bone_4", Qt::RightButton);  // sorting keeps the raise
    QCOMPARE(h.slotTop(4), 375);
    // A click on the raised bone lowers it without a sound: the count stays at two.
    h.mouse("bone_4", Qt::LeftButton);  // clicking it again lowers it quietly
    QCOMPARE(h.slotTop(4), 380);
    QCOMPARE(h.sounds.size(), 2);
}

void TestFlow::placeClick_data()
{
    QTest::addColumn<int>("turn");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QByteArray>("expected");
    // The sent bytes carry the raised slot, 4, or 0 when none is raised, then the clicked place,
    // 3; an empty QByteArray means nothing is sent.
    QTest::newRow("own turn, bone selected") << 1 << true << QByteArray("CMD_placedomino+1+4+3+\xFF");
    QTest::newRow("own turn, nothing selected") << 1 << false << QByteArray("CMD_placedomino+1+0+3+\xFF");
    QTest::newRow("other's turn") << 2 << true << QByteArray();
}

void TestFlow::placeClick()
{
    QFETCH(int, turn);
    QFETCH(bool, select);
    QFETCH(QByteArray, expected);
    Harness h;
    dealt(h);
    // Our turn first, so the click below can raise bone_4 in every row.
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 7, true, 14}));
    if (select)
        h.mouse("bone_4", Qt::LeftButton);
    // For turn 2 this hands the turn away with the bone still raised. For turn 1 the raise must be
    // gone after this message: otherwise the next click would lower slot 4 and the expected bytes
    // could not name it.
    h.feed(wire::build(wire::msg::to_window::NextTurn{turn, 7, true, 14}));
    if (turn == 1 && select)
        h.mouse("bone_4", Qt::LeftButton);
    h.sent.clear();
    // The plain press; the call with true completes the click, and only then may the window send.
    h.mouse("place_3", Qt::LeftButton);
    QVERIFY(h.sent.empty());  // a press alone does not play
    h.mouse("place_3", Qt::LeftButton, true);
    // Takes the first sent message, or an empty string when nothing went out, so the other's-turn
    // row compares against its empty expectation.
    QCOMPARE(QByteArray::fromStdString(h.sent.empty() ? std::string() : h.sent.front()), expected);
    // Sending leaves the bone raised; the host's answer, such as PlaceRefused in the refusal test,
    // lowers it.
    if (turn == 1 && select)
        QCOMPARE(h.slotTop(4), 375);  // stays raised until the host answers
}

void TestFlow::turnButtons_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("cannotdraw");
    QTest::addColumn<bool>("newSound");
    QTest::addColumn<bool>("pass");
    QTest::addColumn<bool>("draw");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("sounds");
    // Columns run seat on turn, the cannot-draw flag, whether New1 is triggered, then the expected
    // pass and draw buttons, status and sounds; only the player's own turn shows buttons and plays
    // a sound.
    QTest::newRow("cannot draw") << 1 << true << false << true << false << "Your Turn." << QStringList{"turn"};
    QTest::newRow("may draw") << 1 << false << false << false << true << "Your Turn." << QStringList{"turn"};
    QTest::newRow("new sound") << 1 << false << true << false << true << "Your Turn." << QStringList{"turnnew"};
    QTest::newRow("other seat") << 2 << false << true << false << false << "Bob's turn." << QStringList{};
}

void TestFlow::turnButtons()
{
    QFETCH(int, seat);
    QFETCH(bool, cannotdraw);
    QFETCH(bool, newSound);
    QFETCH(bool, pass);
    QFETCH(bool, draw);
    QFETCH(QString, status);
    QFETCH(QStringList, sounds);
    Harness h;
    dealt(h);
    // After New1 the own-turn sound is turnnew instead of turn.
    if (newSound)
        h.get<QAction>("New1")->trigger();
    // RoundScored's fields run total and bonus for seat 1, then total and bonus for seat 2, so
    // this leaves a +5 mark on seat 1 for the NextTurn below to clear.
    h.feed(wire::build(wire::msg::to_window::RoundScored{0, 1, 5, 5, 7, 7, {{1, 2}}}));  // leaves "+n" marks behind
    h.sounds.clear();
    h.feed(wire::build(wire::msg::to_window::NextTurn{seat, 5, cannotdraw, 11}));
    QCOMPARE(h.shown("button_pass"), pass);
    QCOMPARE(h.shown("button_draw"), draw);
    QCOMPARE(h.text("label_status"), status);
    QCOMPARE(h.sounds, sounds);
    // The turn marker sits at y 467 beside the window's own seat and at 502 beside the other.
    QCOMPARE(h.get("image_Turn")->y(), seat == 1 ? 467 : 502);
    QCOMPARE(h.text("label_bones"), QString("BONES: 11"));
    QCOMPARE(h.text("label_bonus1"), QString());
    // Worked through: NextTurn's second field, 5, is the seat's bone count, drawn as little bones
    // 17 pixels wide, so the strip is 5 × 17 = 85 pixels.
    QCOMPARE(h.pic(QString("image_doms%1").arg(seat))->width(), 5 * 17);
}

void TestFlow::drawAndPassSendOnce()
{
    for (const char *button : {"button_draw", "button_pass"}) {
        Harness h;
        dealt(h);
        // The cannot-draw flag is set only when testing pass, so the button under test is the one
        // shown.
        h.feed(wire::build(wire::msg::to_window::NextTurn{1, 7, QByteArray(button) == "button_pass", 14}));
        QTest::mouseClick(h.get(button), Qt::LeftButton);
        QTest::mouseClick(h.get(button), Qt::LeftButton);  // hidden and no longer our turn
        const std::string expected = QByteArray(button) == "button_pass" ? wire::build(wire::msg::to_host::Pass{1})
                                                                         : wire::build(wire::msg::to_host::Draw{1});
        QCOMPARE(h.sent, std::vector<std::string>{expected});
        QVERIFY(!h.shown("button_draw") && !h.shown("button_pass"));
        // Bones cannot be raised while the window waits for the host's reply.
        h.mouse("bone_2", Qt::LeftButton);  // the hand waits for the host's answer
        QCOMPARE(h.slotTop(2), 380);
    }
    // Our own pass is announced back: the hand is lowered.
    Harness h;
    dealt(h);
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 7, true, 0}));
    h.mouse("bone_2", Qt::LeftButton);
    // The host's Passed for our seat lowers any raised bone and announces the pass by name.
    h.feed(wire::build(wire::msg::to_window::Passed{1}));
    QCOMPARE(h.slotTop(2), 380);
    QCOMPARE(h.text("label_status"), QString("Ann passes."));
}

void TestFlow::refusal()
{
    Harness h;
    dealt(h);
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 7, true, 14}));
    h.mouse("bone_5", Qt::LeftButton);
    h.mouse("place_1", Qt::LeftButton, true);
    h.sounds.clear();
    h.feed(wire::build(wire::msg::to_window::PlaceRefused{2}));  // not ours: nothing happens
    QCOMPARE(h.slotTop(5), 375);
    QVERIFY(h.sounds.isEmpty());
    // Our own refusal lowers the bone, shows the message and plays invalid.
    h.feed(wire::build(wire::msg::to_window::PlaceRefused{1}));
    QCOMPARE(h.slotTop(5), 380);
    QCOMPARE(h.text("label_status"), QString("That is not a valid play"));
    QCOMPARE(h.sounds, QStringList{"invalid"});
    h.sent.clear();
    h.mouse("bone_2", Qt::LeftButton);  // the turn stays with us
    h.mouse("place_1", Qt::LeftButton, true);
    // The turn is not handed on after a refusal, so the new choice, bone_2 on place_1, is sent.
    QCOMPARE(h.sent, std::vector<std::string>{wire::build(wire::msg::to_host::Place{1, 2, 1})});
}

void TestFlow::roundEnd_data()
{
    QTest::addColumn<int>("myseat");
    QTest::addColumn<int>("roundwinner");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("status");
    // Seats 1 and 2 are Ann and Bob; windows for seats 3 to 5 watch and read the round's winner by
    // name. Rows with reason 2 end by going out, rows with reason 1 are blocked with no seat
    // named.
    QTest::newRow("seat 2 out, seat 1's window") << 1 << 2 << 2 << "Round Over. Bob is out of bones.";
    QTest::newRow("seat 2 out, seat 2's window") << 2 << 2 << 2 << "Round Over. You are out of bones";
    QTest::newRow("seat 2 out, watcher") << 4 << 2 << 2 << "Round Over. Bob is out of bones.";
    QTest::newRow("seat 1 out, seat 1's window") << 1 << 1 << 2 << "Round Over. You are out of bones";
    QTest::newRow("seat 1 out, watcher") << 5 << 1 << 2 << "Round Over. Ann is out of bones.";
    QTest::newRow("blocked, seat 1") << 1 << 0 << 1 << "Round Over. No more moves.";
    QTest::newRow("blocked, watcher") << 3 << 0 << 1 << "Round Over. No more moves.";
}

void TestFlow::roundEnd()
{
    QFETCH(int, myseat);
    QFETCH(int, roundwinner);
    QFETCH(int, reason);
    QFETCH(QString, status);
    Harness h;
    h.login(myseat, "Ann", "Bob");
    h.feed(wire::build(wire::msg::to_window::Placed{1, 6, 1, boneOf(1, 2), 1, 1, 1}));
    // Totals and bonuses here are 10 and +10 for seat 1, 3 and 0 for seat 2.
    h.feed(wire::build(wire::msg::to_window::RoundScored{roundwinner, reason, 10, 10, 3, 0, {{1, boneOf(4, 6)}}}));
    QCOMPARE(h.text("label_status"), status);
    QCOMPARE(h.sounds.last(), QString("roundover"));
    QVERIFY(!h.shown("image_lastplaced"));
    QCOMPARE(h.text("label_score1"), QString("10"));
    QCOMPARE(h.text("label_bonus1"), QString("+10"));
    QCOMPARE(h.text("label_score2"), QString("3"));
    QCOMPARE(h.text("label_bonus2"), QString());  // no mark for 0 pips
}

void TestFlow::roundEndShowsHandsFaceUp()
{
    Harness h;
    dealt(h);
    h.feed(wire::build(wire::msg::to_window::NextTurn{1, 7, false, 14}));
    // Seat 1 is left with 2-3 and 0-6, seat 2 with 0-0; both hands are drawn face up in little
    // bones.
    h.feed(wire::build(wire::msg::to_window::RoundScored{
        0, 1, 11, 11, 0, 0, {{1, boneOf(2, 3)}, {1, boneOf(0, 6)}, {2, boneOf(0, 0)}}}));
    QVERIFY(!h.shown("button_draw"));
    using resources::List;
    // Each little bone is 17 pixels wide: its back at x 0 or 17, its top dots 2 pixels in and its
    // bottom dots 18 pixels down.
    const std::vector<table::Picture::Layer> seat1 = {
        {List::little_back_v, 0, {0, 0}},  {List::little_dots_v, 2, {2, 2}},  {List::little_dots_v, 3, {2, 18}},
        {List::little_back_v, 0, {17, 0}}, {List::little_dots_v, 0, {19, 2}}, {List::little_dots_v, 6, {19, 18}},
    };
    QCOMPARE(h.pic("image_doms1")->layers(), seat1);
    // Two bones give 2 × 17 = 34 pixels; seat 2's one bone gives 17.
    QCOMPARE(h.pic("image_doms1")->width(), 34);
    QCOMPARE(h.pic("image_doms2")->width(), 17);
    QCOMPARE(h.text("label_bonus2"), QString());  // holding only 0-0
    // The marks stay until the next turn announcement.
    QCOMPARE(h.text("label_bonus1"), QString("+11"));
    // Any NextTurn, here for seat 2, clears the marks.
    h.feed(wire::build(wire::msg::to_window::NextTurn{2, 7, false, 14}));
    QCOMPARE(h.text("label_bonus1"), QString());
}

void TestFlow::winner_data()
{
    QTest::addColumn<int>("myseat");
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tally");
    // The winner's window tallies addtomine, the loser's tallies the winner's name, a watcher
    // tallies nothing; only the host row gets the start button back.
    QTest::newRow("winner's window") << 1 << true << "You have Won the Game!" << QStringList{"addtomine"};
    QTest::newRow("loser's window") << 2 << false << "Ann has Won the Game!" << QStringList{"Ann"};
    QTest::newRow("watcher") << 3 << false << "Ann has Won the Game!" << QStringList{};
}

void TestFlow::winner()
{
    QFETCH(int, myseat);
    QFETCH(bool, host);
    QFETCH(QString, line);
    QFETCH(QStringList, tally);
    Harness h;
    h.w->setIsHost(host);
    h.w->setHostControls(host);
    h.login(myseat, "Ann", "Bob");
    h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), std::to_string(100)}));
    // While a game runs the start button is hidden even for the host.
    QVERIFY(!h.shown("button_start"));
    h.feed(wire::build(wire::msg::to_window::Spinner{boneOf(2, 2)}));
    h.feed(wire::build(wire::msg::to_window::GameWon{"Ann"}));
    QCOMPARE(h.text("label_winner1"), line);
    QCOMPARE(h.text("label_winner2"), line);
    QCOMPARE(h.text("label_status"), QString("Game Over!"));
    QVERIFY(h.shown("panel_winner"));
    QVERIFY(h.chatText().contains(line));
    QCOMPARE(h.shown("button_start"), host);
    QCOMPARE(h.tally, tally);
    // The game's end blanks all four place markers.
    for (int arm = 1; arm <= 4; ++arm)
        QVERIFY(h.pic(QString("place_%1").arg(arm))->isBlank());
    // A new game hides the panel again.
    h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), std::to_string(150)}));
    QVERIFY(!h.shown("panel_winner"));
    QCOMPARE(h.text("label_playtoscore"), QString("Play to Score: 150"));
}

void TestFlow::gameStartFillsEmptySeat()
{
    for (const bool seat2Named : {false, true}) {
        Harness h;
        // With seat 2 unnamed, the start fills it with the computer player Zizo and says so in the
        // chat; with Bob named, neither happens.
        h.login(1, "Ann", seat2Named ? "Bob" : "");
        h.get<QAction>("JustWatch1")->setChecked(true);
        h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), std::to_string(100)}));
        QVERIFY(h.chatText().contains("Ann has started a game."));
        QCOMPARE(h.text("label_playername2"), seat2Named ? QString("Bob") : QString("Zizo"));
        QCOMPARE(h.chatText().contains("Zizo will be joining your game. He is a computer player."), !seat2Named);
        // Starting a game clears the JustWatch1 choice made before it.
        QVERIFY(!h.get<QAction>("JustWatch1")->isChecked());
        QCOMPARE(h.text("label_score1"), QString("0"));
    }
}

void TestFlow::startButtonNeedsLogin()
{
    Harness h;
    h.w->setHostControls(true);
    QTest::mouseClick(h.get("button_start"), Qt::LeftButton);
    QCOMPARE(h.boxes, QStringList{"You are not connected"});
    h.login(1);
    // After login the StartGame1 action raises no further box, so the count stays at one.
    h.get<QAction>("StartGame1")->trigger();
    QCOMPARE(h.boxes.size(), 1);
}

QTEST_MAIN(TestFlow)
#include "test_flow.moc"
