/*
 * Drives host sessions through HostFixture, which connects peers, logs them in, delivers wire
 * messages, and records what the host sends and closes in f.out. Its clock is advanced by hand.
 * The tests cover which slot a new connection gets, what a login announces and sends back, how
 * chat, action and sounds are relayed, and who may change a seat's just-watch flag or remove a
 * player. The later tests check that a message acts only for its sending connection's slot, and
 * that queued messages of a closed connection are dropped. They also check that floods, relay
 * bursts, repeated logins and idle connections are stopped by HostLimits and the clock.
 */
#include "tests/host/host_fixture.h"
#include "wire/version.h"

#include <QTest>

// Slots, logins, relays, just-watch, removal, departures and the guards
// against peers that lie about their slot, flood or never log in.
class TestHostSession : public QObject {
    Q_OBJECT
private slots:
    void admission_data();
    void admission();
    void tenthConnectionIsRefused();
    void loginAnnouncesAndBriefs();
    void wrongVersionIsReportedNotEnforced();
    void loginDuringGame_data();
    void loginDuringGame();
    void loginOnTurnGetsNextPlayer();
    void relays();
    void justWatch_data();
    void justWatch();
    void justWatchOnTurnHandsTurnToComputer();
    void removal_data();
    void removal();
    void departureOnTurnHandsTurnToComputer();
    void messagesBoundToTheirConnection_data();
    void messagesBoundToTheirConnection();
    void queuedMessagesOfClosedConnectionAreDropped();
    void malformedNumberEndsOnlyThatMessage();
    void floodIsCutOff();
    void relaysAreRateLimited();
    void repeatedLoginsAreRateLimited();
    void unloggedConnectionTimesOut();
};

void TestHostSession::admission_data()
{
    QTest::addColumn<int>("before");          // connections made first
    QTest::addColumn<QList<int>>("leaving");  // slots that then leave, in order
    QTest::addColumn<int>("expected");        // slot of the next connection
    // Connections fill slots from 1 upward. After some close, the next connection takes the lowest
    // free slot: with five connected and 4 then 2 leaving, the next one gets 2.
    QTest::newRow("first gets 1") << 0 << QList<int>{} << 1;
    QTest::newRow("next in line") << 3 << QList<int>{} << 4;
    QTest::newRow("first free, not next") << 4 << QList<int>{2} << 2;
    QTest::newRow("lowest free wins") << 5 << QList<int>{4, 2} << 2;
    QTest::newRow("slot 1 reused") << 2 << QList<int>{1} << 1;
    QTest::newRow("nine then one leaves") << 9 << QList<int>{7} << 7;
}

void TestHostSession::admission()
{
    QFETCH(int, before);
    QFETCH(QList<int>, leaving);
    QFETCH(int, expected);
    HostFixture f;
    // Connections were made in order, so conns[slot - 1] is the one in that slot. An admitted
    // connection's only message so far is CMD_sendlogininfo with its slot, since it has not logged
    // in.
    std::vector<host::ConnId> conns;
    for (int i = 0; i < before; ++i)
        conns.push_back(f.connect());
    for (int slot : leaving)
        f.close(conns[std::size_t(slot - 1)]);
    const host::ConnId next = f.connect();
    QCOMPARE(f.slotOf(next), expected);
    QCOMPARE(f.out.to(next), QStringList{QString("CMD_sendlogininfo+%1").arg(expected)});
}

void TestHostSession::tenthConnectionIsRefused()
{
    HostFixture f;
    std::vector<host::ConnId> conns;
    // Nine logged-in players fill every slot.
    for (int i = 0; i < 9; ++i)
        conns.push_back(f.join("p" + std::to_string(i + 1)));
    f.out.clear();
    const host::ConnId tenth = f.connect();
    QCOMPARE(f.out.to(tenth), QStringList{"CMD_full+"});
    QVERIFY(f.out.closed.count(tenth));
    // The refusal is the only send and the only close recorded, and all nine slots keep their own
    // connections.
    QCOMPARE(f.out.sent.size(), std::size_t(1));
    QCOMPARE(f.out.closed.size(), std::size_t(1));
    QCOMPARE(f.game.slotTable().slotcount(), 9);
    for (int s = 1; s <= 9; ++s)
        QCOMPARE(f.game.slotTable()[s].conn, conns[std::size_t(s - 1)]);
    // Its messages go nowhere.
    f.deliver(tenth, wire::build(wire::msg::to_host::Chat{1, wire::msg::withColour("hi", "clRed")}));
    QVERIFY(f.out.sent.size() == 1);
}

void TestHostSession::loginAnnouncesAndBriefs()
{
    HostFixture f;
    const host::ConnId a = f.join("Ann");
    const host::ConnId gone = f.join("Gus");
    const host::ConnId c = f.join("Cy");
    f.close(gone);
    f.out.clear();
    // Gus's departure frees slot 2, so Dee fills it rather than slot 4.
    const host::ConnId d = f.join("Dee");  // takes slot 2
    QCOMPARE(f.slotOf(d), 2);
    QCOMPARE(f.out.to(a, "CMD_newplayerinfo"), QStringList{"CMD_newplayerinfo+2+Dee"});
    QCOMPARE(f.out.to(c, "CMD_newplayerinfo"), QStringList{"CMD_newplayerinfo+2+Dee"});
    // Dee gets its slot, its own announcement, then one CMD_existingplayers for each other
    // occupied slot in slot order, skipping the empty one.
    QCOMPARE(f.out.to(d), (QStringList{"CMD_sendlogininfo+2", "CMD_newplayerinfo+2+Dee", "CMD_existingplayers+1+Ann",
                                       "CMD_existingplayers+3+Cy"}));
    QCOMPARE(f.game.slotTable()[2].name, std::string("Dee"));
    // No game has started, so nobody is sent CMD_loadstats.
    QVERIFY(f.out.all("CMD_loadstats").isEmpty());
}

void TestHostSession::wrongVersionIsReportedNotEnforced()
{
    HostFixture f;
    const host::ConnId a = f.join("Ann");
    // Bob logs in with version 0.9. Everyone else hears CMD_havewrongversion and only Bob gets
    // CMD_wrongversion, yet nothing is closed and Bob keeps slot 2.
    const host::ConnId b = f.join("Bob", "0.9");
    QCOMPARE(f.out.to(a, "CMD_havewrongversion"), QStringList{"CMD_havewrongversion+Bob"});
    QCOMPARE(f.out.to(b, "CMD_wrongversion"), QStringList{"CMD_wrongversion+"});
    QVERIFY(f.out.closed.empty());
    QCOMPARE(f.slotOf(b), 2);
    QVERIFY(f.out.to(b, "CMD_havewrongversion").isEmpty());
}

void TestHostSession::loginDuringGame_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("getsHand");
    QTest::newRow("seat 2") << 2 << true;
    QTest::newRow("seat 1, the host's player back") << 1 << true;
    QTest::newRow("watcher 5") << 5 << false;
}

void TestHostSession::loginDuringGame()
{
    QFETCH(int, slot);
    QFETCH(bool, getsHand);
    HostFixture f;
    const host::ConnId host = f.join("Ann");
    std::vector<host::ConnId> others;
    // Slots 2..slot - 1 are joined and closed again, so they can be refilled later with plain
    // connections. This lets the newcomer land exactly in slot. For slot 1, the host's own
    // connection leaves once the game starts.
    for (int s = 2; s < slot; ++s)
        others.push_back(f.join("w" + std::to_string(s)));
    for (host::ConnId c : others)
        f.close(c);
    f.deliver(host, wire::build(wire::msg::to_host::StartGame{"Ann", "150"}));
    if (slot == 1)
        f.close(host);
    // Lay out a known position: two bones on the table, scores, the seat's hand.
    host::Match::State &st = f.state();
    st.board.setSpinner(28);
    st.board.put(1, 1, 27, 1);
    st.board.put(3, 1, 7, 1);
    f.seat(1).score = 12;
    f.seat(2).score = 30;
    // held is the seat whose hand is set: the newcomer's own seat, or seat 2 when the newcomer is
    // a watcher.
    const int held = slot <= 2 ? slot : 2;
    f.setHand(held, {0, 5, 0, 9});
    f.state().current = 3 - held;  // not the newcomer's turn
    for (int s = 2; s < slot; ++s)
        f.connect();  // refill the lower slots without logging in
    const host::ConnId late = f.connect();
    QCOMPARE(f.slotOf(late), slot);
    f.deliver(late, wire::build(wire::msg::to_host::Login{slot, std::string(wire::kVersion), "Lee"}));
    // The expected stats hold the slot, spinner 28, scores 12 and 30, and the boneyard size. Each
    // placed bone follows as the arm, position, bone and orientation given to put.
    const QString stats = QString("CMD_loadstats+%1+28+12+30+%2+1+1+27+1+3+1+7+1").arg(slot).arg(st.stock.boneyard());
    QCOMPARE(f.out.to(late, "CMD_loadstats"), QStringList{stats});
    QCOMPARE(f.out.to(late, "CMD_dealmybones"),
             getsHand ? QStringList{QString("CMD_dealmybones+%1+2+5+4+9").arg(slot)} : QStringList{});
    // The newcomer's seat is not on turn, so no CMD_nextplayer is sent.
    QVERIFY(f.out.to(late, "CMD_nextplayer").isEmpty());
    // Messages after the login: the round's promise, the hand, then the table.
    const QStringList tail = f.out.to(late).mid(f.out.to(late).indexOf(QRegularExpression("^CMD_(deal|load).*")));
    QCOMPARE(tail.first(), QString::fromStdString(bare(f.game.match().promiseMessage())));
    QVERIFY(tail.at(1).startsWith(getsHand ? "CMD_dealmybones" : "CMD_loadstats"));
}

void TestHostSession::loginOnTurnGetsNextPlayer()
{
    HostFixture f(3);
    const host::ConnId host = f.join("Ann");
    f.deliver(host, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    f.onTurn(2, host::Seat::MayDraw);
    // Bob logs in to seat 2 while it is on turn as MayDraw.
    const host::ConnId b = f.join("Bob");
    QCOMPARE(f.slotOf(b), 2);
    const QStringList got = f.out.to(b);
    QCOMPARE(got.last(), QString("CMD_nextplayer+2+7+1+14+"));  // 7 bones: cannot draw
    // The stats come before the closing CMD_nextplayer, not after it.
    QVERIFY(got.indexOf(QRegularExpression("^CMD_loadstats.*")) < got.size() - 1);
}

void TestHostSession::relays()
{
    HostFixture f;
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    const host::ConnId c = f.join("Cy");
    f.out.clear();
    // Plus signs inside the text and the colour after '|' must pass through unchanged.
    f.deliver(c, "CMD_chat+3+hi+there|clRed");
    f.deliver(b, "CMD_action+2+waves+twice|$00FF00");
    f.deliver(a, wire::build(wire::msg::to_host::ChatterSound{1, 4}));
    // Each relay goes to every logged-in connection, sender included, in arrival order. Chat and
    // action come out as name, verb and text, and the sound as CMD_playasound with slot 1 and
    // wave4.
    for (host::ConnId to : {a, b, c})
        QCOMPARE(f.out.to(to), (QStringList{"CMD_chat+Cy chats: hi+there|clRed", "CMD_action+Bob waves+twice|$00FF00",
                                            "CMD_playasound+1+wave4+"}));
}

void TestHostSession::justWatch_data()
{
    QTest::addColumn<bool>("gameOn");
    QTest::addColumn<int>("from");  // slot of the sending connection
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("watching");
    QTest::addColumn<QString>("announced");
    // Before any game, mode 1 does nothing but mode 2 is still announced. In a game, a seat may
    // set itself watching. Watcher slots and modes other than 1 and 2 are ignored, and only the
    // host acts for another seat.
    QTest::newRow("mode 1 before any game") << false << 1 << 1 << "1" << false << "";
    QTest::newRow("mode 2 before any game") << false << 2 << 2 << "2" << false << "CMD_justwatching+2+2";
    QTest::newRow("mode 1 in a game") << true << 2 << 2 << "1" << true << "CMD_justwatching+2+1";
    QTest::newRow("watcher slot") << true << 3 << 3 << "1" << false << "";
    QTest::newRow("other mode") << true << 1 << 1 << "3" << false << "";
    // The host's seat menu acts on either seat; nobody else speaks for another.
    QTest::newRow("host sets seat 2") << true << 1 << 2 << "1" << true << "CMD_justwatching+2+1";
    QTest::newRow("host unsets seat 2") << true << 1 << 2 << "2" << false << "CMD_justwatching+2+2";
    QTest::newRow("host names a watcher") << true << 1 << 3 << "1" << false << "";
    QTest::newRow("seat 2 sets seat 1") << true << 2 << 1 << "1" << false << "";
    QTest::newRow("watcher sets seat 2") << true << 3 << 2 << "1" << false << "";
    QTest::newRow("watcher unsets seat 1") << true << 3 << 1 << "2" << false << "";
}

void TestHostSession::justWatch()
{
    QFETCH(bool, gameOn);
    QFETCH(int, from);
    QFETCH(int, slot);
    QFETCH(QString, mode);
    QFETCH(bool, watching);
    QFETCH(QString, announced);
    HostFixture f;
    const host::ConnId a = f.join("Ann");
    std::vector<host::ConnId> conns{a, f.join("Bob"), f.join("Cy")};
    if (gameOn) {
        f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
        // The named seat is kept off turn, so switching it to watching cannot hand a move to the
        // computer.
        f.state().current = slot == 1 ? 2 : 1;  // not on turn
    }
    f.out.clear();
    f.deliver(conns[std::size_t(from - 1)], "CMD_justwatch+" + std::to_string(slot) + "+" + mode.toStdString());
    QCOMPARE(f.game.slotTable()[slot].watching, watching);
    // An announcement reaches each of the three connections once.
    const QStringList expected = announced.isEmpty() ? QStringList{} : QStringList(3, announced);
    QCOMPARE(f.out.all("CMD_justwatching"), expected);
    // A new game puts every seat back into its player's hands.
    if (watching) {
        f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
        QVERIFY(!f.game.slotTable()[slot].watching);
    }
}

void TestHostSession::justWatchOnTurnHandsTurnToComputer()
{
    HostFixture f(11);
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    // Seat 2 is on turn and cannot draw, and its hand below shows no 6 against the cleared 6-6
    // board.
    f.onTurn(2, host::Seat::CannotDraw);
    f.setHand(2, {1, 2, 3, 4, 5, 6, 8});
    f.state().board.setSpinner(28);
    f.state().board.clear();
    // 7 bones, none shows a 6: the computer passes at once, no timer involved.
    f.out.clear();
    f.deliver(b, wire::build(wire::msg::to_host::JustWatch{2, 1}));
    // Ann sees the announcement, then the computer's pass for seat 2, with nothing in between.
    QCOMPARE(f.out.to(a), (QStringList{"CMD_justwatching+2+1", "CMD_hepasses+2+"}));
    QVERIFY(f.seat(2).passed);
}

void TestHostSession::removal_data()
{
    QTest::addColumn<int>("from");  // slot of the sending connection
    QTest::addColumn<int>("requester");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("removed");
    // Only slot 1's own connection, naming requester 1, may remove an occupied slot. A forged
    // requester, a free slot or a slot past the table does nothing and sends nothing.
    QTest::newRow("host removes 3") << 1 << 1 << 3 << true;
    QTest::newRow("requester 2") << 2 << 2 << 3 << false;
    QTest::newRow("slot 2 claims to be 1") << 2 << 1 << 3 << false;
    QTest::newRow("free slot") << 1 << 1 << 7 << false;
    QTest::newRow("out of range") << 1 << 1 << 40 << false;
}

void TestHostSession::removal()
{
    QFETCH(int, from);
    QFETCH(int, requester);
    QFETCH(int, target);
    QFETCH(bool, removed);
    HostFixture f;
    std::vector<host::ConnId> conns{f.join("Ann"), f.join("Bob"), f.join("Cy")};
    f.out.clear();
    f.deliver(conns[std::size_t(from - 1)], wire::build(wire::msg::to_host::RemovePlayer{requester, target}));
    // A removal closes Cy's connection and clears slot 3's name. The others are told
    // CMD_playerdisconnected, and Cy is sent nothing.
    QCOMPARE(f.out.closed.count(conns[2]) == 1, removed);
    QCOMPARE(f.game.slotTable()[3].connected, !removed);
    if (removed) {
        for (host::ConnId c : {conns[0], conns[1]})
            QCOMPARE(f.out.to(c), QStringList{"CMD_playerdisconnected+3+Cy"});
        QVERIFY(f.out.to(conns[2]).isEmpty());
        QVERIFY(f.game.slotTable()[3].name.empty());
    } else {
        QVERIFY(f.out.sent.empty());
    }
}

void TestHostSession::departureOnTurnHandsTurnToComputer()
{
    HostFixture f(5);
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    // Bob's seat is on turn and may draw, and the hand 0-0, 0-1, 0-2 has nothing that fits the
    // cleared 6-6 board.
    f.onTurn(2, host::Seat::MayDraw);
    f.state().board.setSpinner(28);
    f.state().board.clear();
    f.setHand(2, {1, 2, 3});
    const int yard = f.state().stock.boneyard();
    f.out.clear();
    f.close(b);
    // Nothing fits and it may draw: the computer draws at once.
    QCOMPARE(f.out.to(a), (QStringList{"CMD_playerdisconnected+2+Bob", QString("CMD_drewbone+2+4+%1+").arg(yard - 1)}));
    QCOMPARE(f.seat(2).count(), 4);
    // The computer's draw leaves seat 2's score at 0.
    QCOMPARE(f.seat(2).score, 0);
    QVERIFY(!f.game.slotTable()[2].connected);
    QVERIFY(f.game.slotTable()[2].name.empty());

    // host::Seat 1 leaving never hands its turn over at once.
    f.onTurn(1, host::Seat::MayDraw);
    f.setHand(1, {1, 2, 3});
    f.close(a);
    // Seat 1's hand stays at three bones, so no move was made for it.
    QCOMPARE(f.seat(1).count(), 3);
}

void TestHostSession::messagesBoundToTheirConnection_data()
{
    // Every row is sent by Bob's connection in slot 2 but speaks for another slot or acts as the
    // host. None may produce its effect.
    QTest::addColumn<QString>("message");  // sent by slot 2's connection
    QTest::addColumn<QString>("effect");   // message prefix that must not appear
    QTest::newRow("move for seat 1") << "CMD_placedomino+1+1+1+"
                                     << "CMD_placedom";
    QTest::newRow("draw for seat 1") << "CMD_draw+1+"
                                     << "CMD_drewbone";
    QTest::newRow("pass for seat 1") << "CMD_pass+1+"
                                     << "CMD_drewbone";
    QTest::newRow("just watch for seat 1") << "CMD_justwatch+1+1"
                                           << "CMD_justwatching";
    QTest::newRow("chat as slot 3") << "CMD_chat+3+hello|clRed"
                                    << "CMD_chat";
    QTest::newRow("action as slot 3") << "CMD_action+3+waves|clRed"
                                      << "CMD_action";
    QTest::newRow("sound as slot 3") << "CMD_playasound+3+wave2+"
                                     << "CMD_playasound";
    QTest::newRow("login as slot 3") << "CMD_logininfo+3+1.0.1+Eve"
                                     << "CMD_newplayerinfo";
    QTest::newRow("start game") << "CMD_startgame+Bob+100+"
                                << "CMD_startgame";
    QTest::newRow("kick as host") << "CMD_kickhim+1+3+"
                                  << "CMD_playerdisconnected";
}

void TestHostSession::messagesBoundToTheirConnection()
{
    QFETCH(QString, message);
    QFETCH(QString, effect);
    HostFixture f(2);
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    f.join("Cy");
    f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    // Seat 1 is on turn holding 6-6 and 5-6, so a real move for it exists. Bob's forged message
    // must leave that hand at two bones and Cy's name in place.
    f.onTurn(1, host::Seat::MayDraw);
    f.state().board.setSpinner(28);
    f.state().board.clear();
    f.setHand(1, {28, 27});
    f.out.clear();
    f.deliver(b, message.toStdString());
    QVERIFY(f.out.all(effect.toStdString()).isEmpty());
    QCOMPARE(f.seat(1).count(), 2);
    QCOMPARE(f.game.slotTable()[3].name, std::string("Cy"));
    // The same seat's own connection is obeyed.
    f.deliver(a, wire::build(wire::msg::to_host::Place{1, 1, 1}));
    // Ann's own Place for seat 1 is obeyed, and CMD_placedom reaches all three connections.
    QCOMPARE(f.out.all("CMD_placedom").size(), 3);
}

void TestHostSession::queuedMessagesOfClosedConnectionAreDropped()
{
    HostFixture f(4);
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    f.onTurn(2, host::Seat::MayDraw);
    // A busy queue: Ann's chat lines first, then Bob's move, then Bob leaves.
    for (int i = 0; i < 5; ++i)
        f.game.messageArrived(a, bare(wire::build(wire::msg::to_host::Chat{1, wire::msg::withColour("x", "clRed")})));
    // messageArrived only queues these messages. Bob's connection then closes and a new connection
    // takes slot 2 before drain processes the queue.
    f.game.messageArrived(b, bare(wire::build(wire::msg::to_host::Draw{2})));
    f.game.messageArrived(b, bare(wire::build(wire::msg::to_host::Chat{2, wire::msg::withColour("bye", "clRed")})));
    f.game.connectionClosed(b);
    const host::ConnId c = f.connect();  // the next owner of slot 2
    QCOMPARE(f.slotOf(c), 2);
    f.out.clear();
    f.drain();
    // To Ann alone: the slot's new connection has not logged in.
    QCOMPARE(f.out.all("CMD_chat").size(), 5);
    // Bob's queued chat and draw are dropped rather than credited to slot 2's new owner, while
    // Ann's five lines still relay.
    QVERIFY(f.out.all("CMD_chat+ chats: bye").isEmpty());
    QVERIFY(f.out.all("CMD_drewbone").isEmpty());
}

void TestHostSession::malformedNumberEndsOnlyThatMessage()
{
    HostFixture f(6);
    const host::ConnId a = f.join("Ann");
    f.deliver(a, wire::build(wire::msg::to_host::StartGame{"Ann", "100"}));
    f.onTurn(1, host::Seat::MayDraw);
    f.setHand(1, {1, 2, 3});
    const int hand = f.seat(1).count();
    f.out.clear();
    // Each malformed message is dropped on its own: a non-number seat, a non-number field, a
    // missing field, and a number out of range. Nothing is sent and the hand is unchanged.
    f.deliver(a, "CMD_draw+one+");
    f.deliver(a, "CMD_placedomino+1+x+1+");
    f.deliver(a, "CMD_kickhim+1+");
    f.deliver(a, "CMD_chat+9999999999999+hi");
    QVERIFY(f.out.sent.empty());
    QCOMPARE(f.seat(1).count(), hand);
    // The connection stays usable, as the real Draw that follows adds one bone.
    f.deliver(a, wire::build(wire::msg::to_host::Draw{1}));
    QCOMPARE(f.seat(1).count(), hand + 1);
}

void TestHostSession::floodIsCutOff()
{
    host::HostLimits limits;
    // The queue is capped at 20 messages, so the 21st undelivered message from Bob trips the
    // limit.
    limits.queue.messages = 20;
    HostFixture f(1, limits);
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    for (int i = 0; i < 21; ++i)
        f.game.messageArrived(b, "CMD_pass+2+");
    QVERIFY(f.out.closed.count(b));
    QVERIFY(!f.game.slotTable()[2].connected);
    QCOMPARE(f.out.to(a, "CMD_playerdisconnected"), QStringList{"CMD_playerdisconnected+2+Bob"});
    // Bob's connection is closed, slot 2 is freed, the departure is announced, and none of his
    // messages remain queued.
    QCOMPARE(f.game.queued(), std::size_t(0));
    // Another client is still served.
    f.deliver(a, wire::build(wire::msg::to_host::Chat{1, wire::msg::withColour("still here", "clRed")}));
    QCOMPARE(f.out.to(a, "CMD_chat"), QStringList{"CMD_chat+Ann chats: still here|clRed"});
}

void TestHostSession::relaysAreRateLimited()
{
    HostFixture f;
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");
    for (int i = 0; i < 20; ++i)
        f.deliver(b, wire::build(wire::msg::to_host::Chat{2, wire::msg::withColour(std::to_string(i), "c")}));
    f.deliver(b, wire::build(wire::msg::to_host::ChatterSound{2, 1}));
    // Of 20 chats in a row only 15 are relayed, and the sound after them is dropped as well.
    QCOMPARE(f.out.to(a, "CMD_chat").size(), 15);
    QVERIFY(f.out.to(a, "CMD_playasound").isEmpty());
    // Ann has her own allowance.
    f.deliver(a, wire::build(wire::msg::to_host::Action{1, wire::msg::withColour("nods", "c")}));
    // Ann's action is relayed despite Bob's burst, so the allowance is counted per connection.
    QCOMPARE(f.out.to(a, "CMD_action").size(), 1);
    // Once the window has passed Bob may talk again.
    f.clock.advance(10000);
    f.deliver(b, wire::build(wire::msg::to_host::Chat{2, wire::msg::withColour("later", "c")}));
    QCOMPARE(f.out.to(a, "CMD_chat").last(), QString("CMD_chat+Bob chats: later|c"));
}

void TestHostSession::repeatedLoginsAreRateLimited()
{
    HostFixture f;
    const host::ConnId a = f.join("Ann");
    const host::ConnId b = f.join("Bob");  // the first of Bob's logins
    for (int i = 0; i < 20; ++i)
        f.deliver(b, wire::build(wire::msg::to_host::Login{2, std::string(wire::kVersion), "Bob" + std::to_string(i)}));
    // join already counted as Bob's first login, so only Bob0..Bob13 are accepted after it, for 15
    // announcements. The later logins are dropped and the name stays Bob13.
    QCOMPARE(f.out.to(a, "CMD_newplayerinfo+2+").size(), 15);
    QCOMPARE(f.game.slotTable()[2].name, std::string("Bob13"));
    // Logins have their own allowance: Bob may still chat.
    f.deliver(b, wire::build(wire::msg::to_host::Chat{2, wire::msg::withColour("hi", "c")}));
    // Chat is still relayed after the dropped logins, so logins and relays have separate
    // allowances.
    QCOMPARE(f.out.to(a, "CMD_chat"), QStringList{"CMD_chat+Bob13 chats: hi|c"});
    f.clock.advance(10000);
    f.deliver(b, wire::build(wire::msg::to_host::Login{2, std::string(wire::kVersion), "Bo"}));
    // After 10000 ms on the clock, a login is accepted again.
    QCOMPARE(f.out.to(a, "CMD_newplayerinfo+2+").last(), QString("CMD_newplayerinfo+2+Bo"));
}

void TestHostSession::unloggedConnectionTimesOut()
{
    host::HostLimits limits;
    // Each connection gets 200 ms from connecting to log in.
    limits.loginTimeoutMs = 200;
    HostFixture f(1, limits);
    const host::ConnId a = f.join("Ann");
    f.clock.advance(100);
    const host::ConnId idle = f.connect();
    const host::ConnId late = f.connect();
    f.clock.advance(150);
    // late logs in at 250 ms, inside its window that ends at 300 ms, so it is never closed.
    f.deliver(late, wire::build(wire::msg::to_host::Login{3, std::string(wire::kVersion), "Lou"}));
    QVERIFY(f.out.closed.empty());
    f.clock.advance(60);
    // At 310 ms, idle has passed its deadline of 300 ms and is closed, which frees slot 2.
    QCOMPARE(f.out.closed, (std::set<host::ConnId>{idle}));
    QVERIFY(!f.game.slotTable()[2].connected);
    f.clock.advance(10000);
    // Advancing the clock far further closes nothing more. Ann, logged in from the start, and late
    // both stay.
    QCOMPARE(f.out.closed, (std::set<host::ConnId>{idle}));
    QVERIFY(f.game.slotTable()[1].connected && f.game.slotTable()[3].connected);
    QCOMPARE(f.slotOf(a), 1);
}

QTEST_GUILESS_MAIN(TestHostSession)
#include "test_host_session.moc"
