// Playing by keyboard alone: a whole round, the game-start dialog and the
// menus' mnemonics, with the window's keys pressed as a player presses them.
#include "shell/game_start_dialog.h"
#include "shell/up_down.h"
#include "table/hand.h"
#include "tests/table/harness.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>

#include <array>

namespace {
using wire::msg::to_host::Place;
using wire::msg::to_window::NextTurn;
using wire::msg::to_window::Placed;

// Seven bones dealt in ascending order: slot n is place n from the left.
const std::array<int, 8> kBone = {
    0, boneOf(0, 1), boneOf(0, 2), boneOf(1, 2), boneOf(1, 5), boneOf(2, 3), boneOf(3, 4), boneOf(4, 6)};
// The bone that seat 1 draws in the round: BoneDrawn puts it into slot 6, which has been empty
// since the fourth step, and later steps play it from there.
const int kDrawn = boneOf(5, 6);

// Plain arrows move the pick along the row. Shift with an arrow plays the picked bone: Up onto arm
// 1, Right onto 2, Down onto 3 and Left onto 4, as the sends in wholeRoundByKeys show.
const QKeyCombination kLeft = Qt::Key_Left, kRight = Qt::Key_Right;
const QKeyCombination kUpArm = Qt::SHIFT | Qt::Key_Up, kRightArm = Qt::SHIFT | Qt::Key_Right,
                      kDownArm = Qt::SHIFT | Qt::Key_Down, kLeftArm = Qt::SHIFT | Qt::Key_Left;

// The host's side of the round: each arm fills outwards from the spinner.
struct Host {
    // Indexed by arm number 1 to 4. Each entry counts the bones already laid on that arm.
    std::array<int, 5> ends{};
    // Sent unchanged as the last field of every NextTurn that Host builds.
    int boneyard = 14;
    std::string placed(int seat, int count, int slot, int bone, int arm)
    {
        // Pre-incrementing gives the first bone on an arm the value 1 and the next one 2. The
        // steps list builds all of its answers in list order when it is constructed, so these
        // counters advance in that order rather than as keys are pressed.
        return wire::build(Placed{seat, count, slot, bone, arm, ++ends[arm], 0});
    }
    // Seat 2 plays and the turn comes back to seat 1 holding `mine`.
    std::string otherTurn(int mine)
    {
        // Seat 2 always lays the six-six on arm 4. `mine` becomes the count of bones that seat 1
        // holds when its turn comes back.
        return wire::build(NextTurn{2, 7, 0, boneyard}) + placed(2, 6, 1, boneOf(6, 6), 4)
               + wire::build(NextTurn{1, mine, 0, boneyard});
    }
};

// Keys reach the window's shortcuts only while it is the active window.
bool showActive(Harness &h)
{
    h.w->show();
    h.w->activateWindow();
    // Returns false if the window is not activated within QTest's default wait, and the caller's
    // QVERIFY then stops the test.
    return QTest::qWaitForWindowActive(h.w.get());
}

// One move of the round. `what` doubles as the failure message when the sent messages differ from
// `sends`.
struct Step {
    const char *what;
    std::vector<QKeyCombination> keys;
    std::vector<std::string> sends;  // what the keys send, in order
    std::string answer;              // the host's answer, fed afterwards
};
}  // namespace

// Drives the table window and the game-start dialog only through key presses and focus changes,
// checking the messages they send to the host and what they show. Each slot builds its own
// Harness, so no state carries over between slots.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void wholeRoundByKeys();
    void numbersPickBonesHeld();
    void gameStartDialogByKeys();
    void gameStartDialogTakesTheKeys();
    void tableShowsItHoldsTheKeys();
    void chatLineKeepsItsKeys();
    // QtTest runs the matching slot once for each row added by a _data slot.
    void pictureButtonsShowFocus_data();
    void pictureButtonsShowFocus();
    void menuMnemonics_data();
    void menuMnemonics();
    void menuBarMnemonics();
};

void TestKeys::wholeRoundByKeys()
{
    Harness h;
    QVERIFY(showActive(h));
    h.login(1, "Ann", "Bob");
    std::vector<wire::msg::Pair> deal;
    // Slot s gets kBone[s], so the deal fills every place with bones in ascending order.
    for (int s = 1; s <= 7; ++s)
        deal.push_back({s, kBone[s]});
    h.feed(wire::build(wire::msg::to_window::GameStarted{std::string("Ann"), "100"})
           + wire::build(wire::msg::to_window::HandDealt{1, deal})
           + wire::build(wire::msg::to_window::Spinner{boneOf(0, 0)}) + wire::build(NextTurn{1, 7, 0, 14}));
    // Keys only pick and play bones while the board has focus. chatLineKeepsItsKeys shows that the
    // chat line swallows them otherwise.
    h.get("panel_board")->setFocus(Qt::MouseFocusReason);  // the player clicks the table

    Host host;
    const auto place = [](int slot, int arm) { return wire::build(Place{1, slot, arm}); };
    // Trace of the third step: the first step has emptied slot 2, which leaves bones in slots 1,
    // 3, 4, 5, 6 and 7. The third one held is slot 4, so Key_3 sends place(4, 1). In the ninth
    // step place(0, 2) is still sent, with slot 0 for nothing picked.
    const std::vector<Step> steps = {
        {"Right twice picks the second bone; Shift+Right plays it on arm 2",
         {kRight, kRight, kRightArm},
         {place(2, 2)},
         host.placed(1, 6, 2, kBone[2], 2) + wire::build(NextTurn{2, 7, 0, host.boneyard})},
        {"on the other seat's turn no key does anything",
         {Qt::Key_1, kRight, kUpArm, Qt::Key_D, Qt::Key_P},
         {},
         host.placed(2, 6, 1, boneOf(6, 6), 4) + wire::build(NextTurn{1, 6, 0, host.boneyard})},
        {"3 picks the third bone held, the empty place not counted; Shift+Up offers it to arm 1, refused",
         {Qt::Key_3, kUpArm},
         {place(4, 1)},
         wire::build(wire::msg::to_window::PlaceRefused{1})},
        {"Left picks the rightmost bone, Left again its neighbour; Shift+Down plays on arm 3",
         {kLeft, kLeft, kDownArm},
         {place(6, 3)},
         host.placed(1, 5, 6, kBone[6], 3) + host.otherTurn(5)},
        {"P does nothing while Draw shows; D draws",
         {Qt::Key_P, Qt::Key_D},
         {wire::build(wire::msg::to_host::Draw{1})},
         wire::build(wire::msg::to_window::BoneDrawn{1, 6, kDrawn})
             + wire::build(wire::msg::to_window::DrawSeen{1, 6, 13})},
        {"after a draw only Pass shows: D does nothing, P passes",
         {Qt::Key_D, Qt::Key_P},
         {wire::build(wire::msg::to_host::Pass{1})},
         wire::build(wire::msg::to_window::Passed{1}) + host.otherTurn(6)},
        {"the drawn bone stands left of the others: 1 picks it; Shift+Left plays on arm 4",
         {Qt::Key_1, kLeftArm},
         {place(6, 4)},
         host.placed(1, 5, 6, kDrawn, 4) + host.otherTurn(5)},
        {"Right with nothing picked picks the leftmost bone",
         {kRight, kUpArm},
         {place(1, 1)},
         host.placed(1, 4, 1, kBone[1], 1) + host.otherTurn(4)},
        {"with four bones held, 5 to 7 pick nothing",
         {Qt::Key_7, Qt::Key_5, kRightArm},
         {place(0, 2)},
         wire::build(wire::msg::to_window::PlaceRefused{1})},
        {"1 picks the first of four bones closed up to the right",
         {Qt::Key_1, kRightArm},
         {place(3, 2)},
         host.placed(1, 3, 3, kBone[3], 2) + host.otherTurn(3)},
        {"Right steps round the end of the row",
         {kRight, kRight, kRight, kRight, kDownArm},
         {place(4, 3)},
         host.placed(1, 2, 4, kBone[4], 3) + host.otherTurn(2)},
        {"Left from the left end steps round to the right end",
         {kRight, kLeft, kLeftArm},
         {place(7, 4)},
         host.placed(1, 1, 7, kBone[7], 4) + host.otherTurn(1)},
        {"stepping with one bone keeps it picked; the last bone goes out",
         {kLeft, kLeft, kUpArm},
         {place(5, 1)},
         host.placed(1, 0, 5, kBone[5], 1)
             + wire::build(
                 wire::msg::to_window::RoundScored{1, int(wire::RoundEnd::WentOut), 0, 0, 9, 9, {{2, boneOf(4, 5)}}})},
    };
    // Each step starts with an empty `sent`, so only that step's keys are compared. The host's
    // answer is fed only after the comparison, because it moves the round on to the next step.
    for (const Step &step : steps) {
        h.sent.clear();
        for (const QKeyCombination key : step.keys)
            QTest::keyClick(h.w.get(), key.key(), key.keyboardModifiers());
        QVERIFY2(h.sent == step.sends, step.what);
        h.feed(step.answer);
    }
    QCOMPARE(h.text("label_status"), QString("Round Over. You are out of bones"));
    // All seven places are empty at the end, because every bone dealt or drawn has been played.
    QCOMPARE(h.handLeftToRight(), std::vector<int>(7, 0));
}

// Four bones dealt into slots 2, 4, 5 and 7 stand at the right end of the
// row; the keys count bones, never the empty places before them.
void TestKeys::numbersPickBonesHeld()
{
    Harness h;
    QVERIFY(showActive(h));
    h.login(1, "Ann", "Bob");
    h.feed(wire::build(wire::msg::to_window::HandDealt{1, {{2, kBone[1]}, {4, kBone[3]}, {5, kBone[5]}, {7, kBone[7]}}})
           + wire::build(NextTurn{1, 4, 0, 14}));
    h.get("panel_board")->setFocus(Qt::MouseFocusReason);
    const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7};
    // Key n lifts the n-th bone held. With four bones dealt into slots 2, 4, 5 and 7, keys 1 to 4
    // lift those slots and keys 5 to 7 lift nothing.
    const int lifts[] = {2, 4, 5, 7, 0, 0, 0};  // the slot each key lifts, 0 = none
    for (int k = 0; k < 7; ++k) {
        QTest::keyClick(h.w.get(), keys[k]);
        // Exactly one slot, the expected one, stands raised. When lifts[k] is 0, no slot may be
        // raised.
        for (int s = 1; s <= 7; ++s)
            QVERIFY2((h.slotTop(s) == table::Hand::kRaisedTop) == (s == lifts[k]),
                     qPrintable(QString("key %1, slot %2").arg(k + 1).arg(s)));
        // Lowering the bone again means the next key starts with nothing picked.
        if (lifts[k])
            QTest::keyClick(h.w.get(), keys[k]);  // the same key lowers it again
    }
    // Picking a bone on its own sends nothing to the host.
    QVERIFY(h.sent.empty());
}

void TestKeys::gameStartDialogByKeys()
{
    shell::GameStartDialog dialog;
    std::vector<std::string> sent;
    dialog.setSender([&](const std::string &m) { sent.push_back(m); });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Whichever control has focus, Up and Down step the score within its ends.
    const struct {
        QWidget *focus;
        Qt::Key key;
        int presses;
        QString shows;
    } cases[] = {
        {dialog.playToScoreEdit(), Qt::Key_Up, 3, "130"},
        {dialog.findChild<QWidget *>("button_start"), Qt::Key_Down, 2, "110"},
        {dialog.playToScoreEdit(), Qt::Key_Up, 20, "200"},
        {dialog.findChild<QWidget *>("button_start"), Qt::Key_Down, 30, "50"},
        {dialog.playToScoreEdit(), Qt::Key_Up, 1, "60"},
    };
    for (const auto &c : cases) {
        // Each key press goes to whichever widget holds focus after this call. This shows that the
        // Start button steps the score too, not only the edit.
        c.focus->setFocus();
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), c.key);
        QCOMPARE(dialog.playToScoreEdit()->text(), c.shows);
    }
    // Return sends the score last shown, 60, and hides the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(sent, std::vector<std::string>{wire::build(wire::msg::to_host::StartGame{"You", "60"})});
    QVERIFY(dialog.isHidden());
}

// Opened from the table, the dialog has the keyboard, with no window
// manager to hand it over: Enter starts the game.
void TestKeys::gameStartDialogTakesTheKeys()
{
    Harness h;
    shell::GameStartDialog dialog(h.w.get());
    // Registering the dialog as a companion is what lets button_start open it.
    h.w->setCompanions(&dialog, nullptr, nullptr, nullptr, &h.about, nullptr);
    h.w->setIsHost(true);
    h.w->setHostControls(true);
    h.w->setLoginName("Ann");
    QVERIFY(showActive(h));
    h.login(1, "Ann", "Bob");
    QTest::mouseClick(h.get<QAbstractButton>("button_start"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // Activation arrives asynchronously, so this check waits for it instead of testing once.
    QTRY_VERIFY(dialog.isActiveWindow());
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &dialog);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(h.sent, std::vector<std::string>{wire::build(wire::msg::to_host::StartGame{"Ann", "100"})});
    QVERIFY(dialog.isHidden());
    // The keys go back to the table's window for the game.
    QTRY_VERIFY(h.w->isActiveWindow());
}

void TestKeys::tableShowsItHoldsTheKeys()
{
    Harness h;
    QVERIFY(showActive(h));
    // The window opens ready for typing; the table takes the keys when chosen.
    QTRY_VERIFY(h.w->chat()->mychat()->hasFocus());
    QVERIFY(!h.shown("glow_keys"));
    h.get("panel_board")->setFocus(Qt::TabFocusReason);
    QVERIFY(h.shown("glow_keys"));
    // The glow must enclose every bone place of the hand.
    for (int s = 1; s <= 7; ++s)
        QVERIFY(h.get("glow_keys")->geometry().contains(h.get(QString("bone_%1").arg(s))->geometry()));
    h.w->chat()->mychat()->setFocus();
    QVERIFY(!h.shown("glow_keys"));
}

void TestKeys::chatLineKeepsItsKeys()
{
    Harness h;
    QVERIFY(showActive(h));
    h.login(1, "Ann", "Bob");
    h.feed(wire::build(wire::msg::to_window::HandDealt{1, {{1, kBone[1]}, {2, kBone[2]}}})
           + wire::build(NextTurn{1, 2, 0, 14}));
    h.get("panel_board")->setFocus(Qt::MouseFocusReason);
    // The two bones are right-aligned, so the second one held is slot 2.
    QTest::keyClick(h.w.get(), Qt::Key_2);  // the second of two bones, right-aligned
    QLineEdit *line = h.w->chat()->mychat();
    line->setFocus();
    // Clearing first means that the comparison below sees only the text these keys typed.
    line->clear();
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_D), kUpArm, kDownArm, QKeyCombination(Qt::Key_P)})
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    QVERIFY(h.sent.empty());
    // Inside the chat line D and P type letters, and Shift with an arrow adds nothing to the text.
    QCOMPARE(line->text(), QString("dp"));
    h.get("panel_board")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), kUpArm.key(), kUpArm.keyboardModifiers());
    // The pick made before focus moved to the chat survives there, so Shift+Up plays slot 2 onto
    // arm 1.
    QCOMPARE(h.sent, std::vector<std::string>{wire::build(Place{1, 2, 1})});
}

void TestKeys::pictureButtonsShowFocus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("cannotdraw");
    QTest::newRow("draw") << "button_draw" << 0;
    // With the third NextTurn field set to 1, the Pass button shows instead of Draw.
    QTest::newRow("pass") << "button_pass" << 1;
    QTest::newRow("start") << "button_start" << 0;
}

void TestKeys::pictureButtonsShowFocus()
{
    QFETCH(QString, button);
    QFETCH(int, cannotdraw);
    Harness h;
    h.w->setIsHost(true);
    h.w->setHostControls(true);
    QVERIFY(showActive(h));
    h.login(1, "Ann", "Bob");
    h.feed(wire::build(NextTurn{1, 7, cannotdraw, 14}));
    auto *b = h.get<QAbstractButton>(button);
    QVERIFY(b->isVisible());
    // Moving focus to the board first makes sure the button is grabbed unfocused.
    h.get("panel_board")->setFocus();
    const QImage plain = b->grab().toImage();
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->hasFocus());
    // Focus has to change the button's own picture. A focus frame drawn elsewhere would not pass
    // this check.
    QVERIFY(b->grab().toImage() != plain);
}

void TestKeys::menuMnemonics_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mnemonic");
    // Each row holds an action's object name, its caption with the mnemonic marker removed, and
    // the marked letter.
    const char *const rows[][3] = {
        {"StartGame1", "Start Game", "S"},
        {"Exit1", "Exit", "x"},
        {"PlaySounds1", "Play Sounds", "S"},
        {"PlayerPhraseSounds1", "Play Chatter Sounds", "C"},
        {"TurnSound1", "Turn Sound", "T"},
        {"Classic1", "Classic", "C"},
        {"New1", "New", "N"},
        {"BotSpeed1", "Bot Speed", "B"},
        {"Slow1", "Slow", "S"},
        {"Normal1", "Normal", "N"},
        {"Fast1", "Fast", "F"},
        {"ZizoPlays1", "Zizo Plays", "P"},
        {"PlaysClassic1", "Classic", "C"},
        {"PlaysExpert1", "Expert", "E"},
        {"TextColor1", "Text Color", "x"},
        {"ActionColor1", "Action Color", "A"},
        {"TextSize1", "Text Size", "z"},
        {"ScrollChatOff2", "Scroll Chat Off", "O"},
        {"ClearMainChat2", "Clear Main Chat", "M"},
        {"ResetScreenLocation1", "Reset Screen Location", "R"},
        {"JustWatch1", "Just Watch", "J"},
        {"ViewTally1", "View Tally", "T"},
        {"SpyList1", "Spy List", "S"},
        {"PrhaseList1", "Phrase List", "P"},
        {"Content1", "Content", "C"},
        {"QuickInstructions1", "Quick Instructions", "Q"},
        {"About1", "About", "A"},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << r[0] << r[1] << r[2];
}

void TestKeys::menuMnemonics()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, mnemonic);
    Harness h;
    QAction *a = h.get<QAction>(item);
    // The caption shown is unchanged; Alt with the marked letter chooses it.
    QCOMPARE(a->iconText(), caption);
    // QKeySequence's [0].key() gives the key for the letter regardless of its case, so "x"
    // compares as Alt+X.
    QCOMPARE(QKeySequence::mnemonic(a->text()), QKeySequence(Qt::ALT | QKeySequence(mnemonic)[0].key()));
    // No two items of one menu share a letter.
    const auto siblings = a->associatedObjects();
    QVERIFY(!siblings.isEmpty());
    // Only widgets are checked. Every other action in the same menu must have a different Alt key
    // from this one.
    for (QObject *menu : siblings)
        if (auto *w = qobject_cast<QWidget *>(menu))
            for (QAction *other : w->actions())
                if (other != a)
                    QVERIFY2(QKeySequence::mnemonic(other->text()) != QKeySequence::mnemonic(a->text()),
                             qPrintable(other->text()));
}

void TestKeys::menuBarMnemonics()
{
    Harness h;
    QStringList captions;
    QList<QKeySequence> keys;
    for (const QAction *menu : h.w->menuBar()->actions()) {
        captions << menu->iconText();
        keys << QKeySequence::mnemonic(menu->text());
    }
    // The top-level menus must appear in exactly this order, each one opened by Alt with its first
    // letter.
    QCOMPARE(captions, QStringList({"File", "Options", "View", "Help"}));
    QCOMPARE(keys, QList<QKeySequence>(
                       {QKeySequence("Alt+F"), QKeySequence("Alt+O"), QKeySequence("Alt+V"), QKeySequence("Alt+H")}));
}

// The class is declared in this .cpp with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(TestKeys)
#include "test_keys.moc"
