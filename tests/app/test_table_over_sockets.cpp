// A host and three player windows in one process, talking over real
// loopback sockets on port 7772: two seated players and a watcher see the
// same table, and everybody's chat reaches everybody.
#include "core/qt_scheduler.h"
#include "host/server.h"
#include "shell/about_window.h"
#include "shell/chat_area.h"
#include "shell/game_start_dialog.h"
#include "shell/spy_list_window.h"
#include "table/picture.h"
#include "table/player_window.h"
#include "wire/game.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestTableOverSockets : public QObject {
    Q_OBJECT
private slots:
    void twoPlayAWatcherWatchesEverybodyChats();
    void hostRemovesASpy();
    void hostSetsAndUnsetsJustWatchForSeat2();
};

namespace {

// One participant: a player window with the companions it needs.
struct Player {
    shell::AboutWindow about;
    shell::GameStartDialog gamestart;
    shell::SpyListWindow spylist;
    std::unique_ptr<table::PlayerWindow> window;

    Player(core::Scheduler &clock, const std::string &name, bool host)
    {
        window = std::make_unique<table::PlayerWindow>(clock);
        window->setCompanions(&gamestart, nullptr, &spylist, nullptr, &about, nullptr);
        window->setLoginName(name);
        window->setIsHost(host);
        window->setHostControls(host);
        window->openGameConnection("127.0.0.1");
        window->show();
    }
    template <class T = QWidget>
    T *get(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QString text(const QString &label) const { return get<QLabel>(label)->text(); }
    QString chat() const { return window->chat()->mainchat()->toPlainText(); }
    int bonesInHand() const
    {
        int n = 0;
        for (int s = 1; s <= 7; ++s)
            n += get<table::Picture>(QString("bone_%1").arg(s))->tag() != 0 ? 1 : 0;
        return n;
    }
    std::vector<table::Picture::Layer> cell(int arm, int pos) const
    {
        return get<table::Picture>(QString("image_bone%1%2").arg(arm).arg(pos))->layers();
    }
};

// A host with Ann and Bob in the seats and Cy watching.
struct Table {
    core::QtScheduler clock;
    host::Server host{[] { return 50; }, "1.0.1"};
    std::unique_ptr<Player> ann, bob, cy;

    // Logs them in one after another: each waits until the host has announced
    // it, so nobody is connected but still unnamed when the next one arrives.
    // False on a timeout.
    bool seatEverybody()
    {
        host.startListening();
        const struct {
            std::unique_ptr<Player> &player;
            const char *name;
            int slot;
        } order[] = {{ann, "Ann", 1}, {bob, "Bob", 2}, {cy, "Cy", 3}};
        for (const auto &o : order) {
            o.player = std::make_unique<Player>(clock, o.name, o.slot == wire::kHostSlot);
            const Player &p = *o.player;
            if (!QTest::qWaitFor(
                    [&] { return p.window->myseat() == o.slot && p.chat().contains("You are Connected."); }, 5000))
                return false;
        }
        return true;
    }
};

// Opens the seat menu over a seat's label and chooses an item, enabled or
// not: a window whose items are disabled stands for a client that sends the
// request anyway.
void chooseFromSeatMenu(Player &p, const QString &label, const QString &item)
{
    QWidget *target = p.get(label);
    const QPoint at(5, 5);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &rightClick);
    auto *action = p.get<QAction>(item);
    action->setEnabled(true);
    action->trigger();
    p.get<QMenu>("popup_kick")->close();
}

bool onTurn(const Player &p)
{
    const QString status = p.text("label_status");
    return status == "Your Turn." || status == "You drew a bone";
}

enum class Move { placed, drew, passed, stuck };

// The seated window on turn tries its bones on the open arms, as a player
// feeling for a fit would, then draws or passes.
Move takeTurn(Player &p)
{
    auto *status = p.get<QLabel>("label_status");
    for (int slot = 1; slot <= 7; ++slot) {
        auto *bone = p.get<table::Picture>(QString("bone_%1").arg(slot));
        if (bone->tag() == 0)
            continue;
        for (int arm = 1; arm <= 4; ++arm) {
            auto *place = p.get<table::Picture>(QString("place_%1").arg(arm));
            if (!place->isVisible())
                continue;
            const int before = p.bonesInHand();
            status->clear();  // so the host's answer shows, even a second refusal
            QTest::mouseClick(bone, Qt::LeftButton);
            QTest::mouseClick(place, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return !status->text().isEmpty() || p.bonesInHand() < before; }, 3000))
                return Move::stuck;
            if (p.bonesInHand() < before)
                return Move::placed;
        }
    }
    auto *draw = p.get<QWidget>("button_draw");
    auto *pass = p.get<QWidget>("button_pass");
    const bool drawing = draw->isVisible();
    status->clear();
    QTest::mouseClick(drawing ? draw : pass, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !status->text().isEmpty(); }, 3000))
        return Move::stuck;
    return drawing ? Move::drew : Move::passed;
}

}  // namespace

void TestTableOverSockets::twoPlayAWatcherWatchesEverybodyChats()
{
    Table table;
    QVERIFY(table.seatEverybody());
    Player &ann = *table.ann, &bob = *table.bob, &cy = *table.cy;

    // Everybody knows everybody.
    for (Player *p : {&ann, &bob, &cy}) {
        QTRY_COMPARE_WITH_TIMEOUT(p->text("label_playername1"), QString("Ann"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(p->text("label_playername2"), QString("Bob"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(p->window->spyList()->spies().contains("3: Cy"), 5000);
    }
    QVERIFY(cy.chat().contains("You are spying."));
    QVERIFY(ann.chat().contains("Cy is spying."));

    // A typed line and a watcher's action come back to every window.
    bob.window->chat()->mychat()->setText("hello+world");
    QTest::keyClick(bob.window->chat()->mychat(), Qt::Key_Return);
    cy.window->chat()->mychat()->setText("/me waves");
    QTest::keyClick(cy.window->chat()->mychat(), Qt::Key_Return);
    for (Player *p : {&ann, &bob, &cy}) {
        QTRY_VERIFY_WITH_TIMEOUT(p->chat().contains("Bob chats: hello+world"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(p->chat().contains("Cy waves"), 5000);
    }

    // The host's player starts the game from the dialog.
    QTest::mouseClick(ann.get("button_start"), Qt::LeftButton);
    QVERIFY(ann.gamestart.isVisible());
    QTest::mouseClick(ann.gamestart.findChild<QPushButton *>("button_start"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ann.bonesInHand(), 7, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(bob.bonesInHand(), 7, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(cy.chat().contains("Ann has started a game."), 5000);
    QCOMPARE(cy.bonesInHand(), 0);  // a watcher holds nothing

    // Play until a bone lies on the table; every window then shows it alike.
    int placedArm = 0;
    for (int turn = 0; turn < 60 && !placedArm; ++turn) {
        Player *seat = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((seat = onTurn(ann) ? &ann : onTurn(bob) ? &bob : nullptr), 5000);
        const Move move = takeTurn(*seat);
        QVERIFY(move != Move::stuck);
        if (move == Move::placed)
            for (int arm = 1; arm <= 4; ++arm)
                if (!seat->cell(arm, 1).empty())
                    placedArm = arm;
        if (move != Move::drew)  // a draw keeps the turn
            QTRY_VERIFY_WITH_TIMEOUT(!onTurn(*seat), 5000);
    }
    QVERIFY(placedArm != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!cy.cell(placedArm, 1).empty(), 5000);
    QCOMPARE(bob.cell(placedArm, 1), ann.cell(placedArm, 1));
    QCOMPARE(cy.cell(placedArm, 1), ann.cell(placedArm, 1));
    QCOMPARE(cy.text("label_bones"), ann.text("label_bones"));
}

void TestTableOverSockets::hostRemovesASpy()
{
    Table table;
    QVERIFY(table.seatEverybody());
    Player &ann = *table.ann, &bob = *table.bob, &cy = *table.cy;
    for (Player *p : {&ann, &bob, &cy})
        QTRY_COMPARE_WITH_TIMEOUT(p->spylist.spies(), QStringList{"3: Cy"}, 5000);

    // The host's player points at Cy's line in the spy window and removes him.
    ann.window->findChild<QAction *>("SpyList1")->trigger();
    QVERIFY(ann.spylist.isVisible());
    QListWidget *list = ann.spylist.list();
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(list->viewport(), &move);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &rightClick);
    QTRY_VERIFY_WITH_TIMEOUT(ann.spylist.menu()->isVisible(), 5000);
    ann.spylist.findChild<QAction *>("popup_kickhim")->trigger();

    // The host closes Cy's connection: his window closes, the others see him leave.
    QTRY_VERIFY_WITH_TIMEOUT(!cy.window->isVisible(), 5000);
    for (Player *p : {&ann, &bob}) {
        QTRY_VERIFY_WITH_TIMEOUT(p->chat().contains("Cy has left."), 5000);
        QCOMPARE(p->spylist.spies(), QStringList{});
        QVERIFY(p->window->isVisible());
    }
    ann.spylist.menu()->close();
}

void TestTableOverSockets::hostSetsAndUnsetsJustWatchForSeat2()
{
    Table table;
    QVERIFY(table.seatEverybody());
    Player &ann = *table.ann, &bob = *table.bob, &cy = *table.cy;
    for (Player *p : {&ann, &bob, &cy})
        QTRY_COMPARE_WITH_TIMEOUT(p->text("label_playername2"), QString("Bob"), 5000);
    // Just watching is granted only while a game is on.
    ann.window->offerGameStart();
    QTest::mouseClick(ann.gamestart.findChild<QPushButton *>("button_start"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cy.chat().contains("Ann has started a game."), 5000);

    // The host's player hands seat 2 to the computer player.
    chooseFromSeatMenu(ann, "label_playername2", "SettoJustWatch1");
    for (Player *p : {&ann, &bob, &cy}) {
        QTRY_VERIFY_WITH_TIMEOUT(p->chat().contains("Bob is just watching"), 5000);
        QVERIFY(p->get("image_eyes2")->isVisible());
    }
    QVERIFY(bob.get<QAction>("JustWatch1")->isChecked());
    QVERIFY(!ann.get<QAction>("JustWatch1")->isChecked());

    // The watcher and seat 2's own window cannot speak for another seat. Each
    // then chats on the same connection, so its marker arrives after its request.
    chooseFromSeatMenu(cy, "label_playername2", "UnsetJustWatch1");
    chooseFromSeatMenu(bob, "label_playername1", "SettoJustWatch1");
    for (Player *p : {&bob, &cy}) {
        p->window->chat()->mychat()->setText("marker");
        QTest::keyClick(p->window->chat()->mychat(), Qt::Key_Return);
    }
    QTRY_VERIFY_WITH_TIMEOUT(ann.chat().contains("Bob chats: marker") && ann.chat().contains("Cy chats: marker"), 5000);
    for (Player *p : {&ann, &bob, &cy}) {
        QVERIFY(!p->chat().contains("Bob is now playing again"));
        QVERIFY(!p->chat().contains("Ann is just watching"));
        QVERIFY(p->get("image_eyes2")->isVisible());
        QVERIFY(!p->get("image_eyes1")->isVisible());
    }

    // And the host's player gives the seat back.
    chooseFromSeatMenu(ann, "label_playername2", "UnsetJustWatch1");
    for (Player *p : {&ann, &bob, &cy}) {
        QTRY_VERIFY_WITH_TIMEOUT(p->chat().contains("Bob is now playing again"), 5000);
        QVERIFY(!p->get("image_eyes2")->isVisible());
    }
    QVERIFY(!bob.get<QAction>("JustWatch1")->isChecked());
}

QTEST_MAIN(TestTableOverSockets)
#include "test_table_over_sockets.moc"
