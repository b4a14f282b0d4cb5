/*
 * Drives the player window through a Harness by feeding it host messages, either built with
 * wire::build or written out as raw strings, then checks what it shows, what sounds it plays, what
 * it sends and what it reports. Each test builds its own Harness, so no state carries from one
 * test to the next. Most tests first log in or feed a SlotGiven, because several outcomes depend
 * on the window knowing its own seat. Each data-driven pair has an _data slot that adds columns
 * and rows, and a test slot that fetches them with QFETCH in the same order. The two error tests
 * restore the previous reporter before any compare.
 */
#include "core/error_report.h"
#include "tests/table/harness.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>

// QtTest runs each private slot as one test, and a slot named X_data supplies the rows for the
// slot X.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void opensReadyForTyping();
    void loginAnswersWithVersionAndName();
    void arrivals_data();
    void arrivals();
    void departures_data();
    void departures();
    void versionNotices();
    void lateJoinerBoard();
    void lateJoinerEmptyBoard();
    void loadstatsForAnotherSeat();
    void closing_data();
    void closing();
    void badFieldAbandonsOnlyItsMessage();
    void badFieldRefusesTheWholeMessage_data();
    void badFieldRefusesTheWholeMessage();
    void namesShownAsTyped();
    void nothingSentBeforeLogin();
    void justWatching();
    void botSpeed();
};

void TestSession::loginAnswersWithVersionAndName()
{
    Harness h;
    h.w->setLoginName("Ann");
    // The request names seat 2, and the reply carries that seat, a version and the name set just
    // before, so setLoginName has to come before the feed.
    h.feed("CMD_sendlogininfo+2\xFF");
    QCOMPARE(h.w->myseat(), 2);
    QCOMPARE(h.sent, std::vector<std::string>{"CMD_logininfo+2+1.0.1+Ann\xFF\xFF"});
}

void TestSession::arrivals_data()
{
    // The rows set the own seat against the arriving seat; seats 4 and 5 get a spy-list entry of
    // the form "seat: name" plus a spying line, while seats 1 and 2 get the name on that seat's
    // label.
    QTest::addColumn<int>("myseat");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("spyEntry");
    QTest::newRow("own seat") << 1 << 1 << QStringList{"You are Connected.", "Hit Ctrl-I for Quick Instructions."}
                              << "";
    QTest::newRow("other seat") << 2 << 1 << QStringList{"Cy is Connected."} << "";
    QTest::newRow("own watcher") << 4 << 4
                                 << QStringList{"You are Connected.", "Hit Ctrl-I for Quick Instructions.",
                                                "You are spying."}
                                 << "4: Cy";
    QTest::newRow("other watcher") << 1 << 5 << QStringList{"Cy is Connected.", "Cy is spying."} << "5: Cy";
}

void TestSession::arrivals()
{
    QFETCH(int, myseat);
    QFETCH(int, seat);
    QFETCH(QStringList, lines);
    QFETCH(QString, spyEntry);
    Harness h;
    // SlotGiven comes first so the window can tell whether the arrival is its own seat, which
    // decides between "You are Connected." and "Cy is Connected.".
    h.feed(wire::build(wire::msg::to_window::SlotGiven{myseat}));
    h.feed(wire::build(wire::msg::to_window::PlayerPresent{seat, "Cy"}));
    // SkipEmptyParts drops blank lines, so only the written lines are compared, in order.
    QCOMPARE(h.chatText().split('\n', Qt::SkipEmptyParts), lines);
    QCOMPARE(h.sounds, QStringList{"entered"});
    // An empty spyEntry marks a seated arrival: the seat's label takes the name and the spy list
    // stays empty.
    if (spyEntry.isEmpty()) {
        QCOMPARE(h.text(QString("label_playername%1").arg(seat)), QString("Cy"));
        QCOMPARE(h.w->spyList()->spies(), QStringList{});
    } else {
        QCOMPARE(h.w->spyList()->spies(), QStringList{spyEntry});
    }
}

void TestSession::departures_data()
{
    // seat2 is the name the login puts at seat 2, and label2 is what that label must show after
    // the leave; a seated player leaving brings back "Zizo" with a disconnected line, while a seat
    // already showing Zizo or empty writes no line.
    QTest::addColumn<QString>("seat2");  // empty: nobody ever sat there
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("label2");
    QTest::newRow("seated player") << "Bob" << 2 << "Bob"
                                   << "Bob disconnected."
                                   << "Zizo";
    QTest::newRow("seat showing Zizo") << "Zizo" << 2 << "Zizo"
                                       << ""
                                       << "Zizo";
    QTest::newRow("empty seat") << "" << 2 << ""
                                << ""
                                << "Zizo";
    QTest::newRow("watcher") << "Bob" << 6 << "Dee"
                             << "Dee has left."
                             << "Bob";
    QTest::newRow("unknown watcher") << "Bob" << 7 << "Dee"
                                     << ""
                                     << "Bob";
}

void TestSession::departures()
{
    QFETCH(QString, seat2);
    QFETCH(int, seat);
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(QString, label2);
    Harness h;
    h.login(1, "Ann", seat2.toStdString());
    // Dee at seat 6 gives the watcher rows a spy entry; only her own leave at seat 6 removes it,
    // and the unknown seat 7 leaves it in place.
    h.feed(wire::build(wire::msg::to_window::PlayerArrived{6, "Dee"}));
    // The eyes for seat 2 are shown by hand so the seat-2 rows can check that a leave hides them.
    h.get("image_eyes2")->show();
    const QString before = h.chatText();
    h.feed(wire::build(wire::msg::to_window::PlayerLeft{seat, name.toStdString()}));
    // Only the text added by the leave is compared: whatever follows the earlier length, trimmed,
    // so a leave that writes nothing yields "".
    const QString added = h.chatText().mid(before.size()).trimmed();
    QCOMPARE(added, line);
    QCOMPARE(h.text("label_playername2"), label2);
    // Every row except the seat-6 leave keeps Dee's entry, so the count is 0 only there.
    QCOMPARE(h.w->spyList()->spies().size(), seat == 6 ? 0 : 1);
    if (seat == 2)
        QVERIFY(!h.shown("image_eyes2"));
}

void TestSession::versionNotices()
{
    Harness h;
    h.login(1);
    h.feed(wire::build(wire::msg::to_window::NewcomerVersionDiffers{"Bob"}));
    h.feed(wire::build(wire::msg::to_window::HostVersionDiffers{}));
    QVERIFY(h.chatText().contains("Bob has a different version of the game then you."));
    QVERIFY(h.chatText().contains("You have a differnt version of the game then the host."));
}

void TestSession::lateJoinerBoard()
{
    Harness h;
    h.login(2, "Ann", "Bob");
    // The hand is dealt before the snapshot arrives; the expected hand has five empty places
    // followed by the two dealt bones.
    h.feed(wire::build(wire::msg::to_window::HandDealt{2, {{1, boneOf(0, 1)}, {3, boneOf(6, 6)}}}));
    // The snapshot is for the own seat 2; the checks below show it carries the spinner, the scores
    // 41 and 7, the 4 bones left, and placements keyed by arm and position, so {2, 1, ...} fills
    // image_bone21.
    h.feed(wire::build(wire::msg::to_window::TableSnapshot{
        2, boneOf(3, 3), 41, 7, 4, {{2, 1, boneOf(3, 5), 1}, {2, 2, boneOf(5, 5), 1}, {4, 1, boneOf(1, 3), 0}}}));
    QCOMPARE(h.text("label_bones"), QString("BONES: 4"));
    QCOMPARE(h.text("label_score1"), QString("41"));
    QCOMPARE(h.text("label_score2"), QString("7"));
    QVERIFY(!h.pic("image_bone21")->isBlank());
    QVERIFY(!h.pic("image_bone22")->isBlank());
    QVERIFY(!h.pic("image_bone41")->isBlank());
    QVERIFY(h.pic("image_bone23")->isBlank());
    // Arm 2 holds two bones, so its place marker has moved on to (439, 163), away from its start.
    QCOMPARE(h.pic("place_2")->pos(), QPoint(439, 163));
    QCOMPARE(h.pic("place_1")->pos(), QPoint(371, 97));  // empty arm: the marker
    QCOMPARE(h.pic("place_1")->layers().size(), std::size_t(1));
    // A rebuilt board has no last-placed highlight, even though bones are on the table.
    QVERIFY(!h.shown("image_lastplaced"));
    QCOMPARE(h.pic("image_spinner")->layers().size(), std::size_t(3));
    QCOMPARE(h.handLeftToRight(), (std::vector<int>{0, 0, 0, 0, 0, boneOf(0, 1), boneOf(6, 6)}));
}

void TestSession::lateJoinerEmptyBoard()
{
    Harness h;
    h.login(3, "Ann", "Bob");
    // An empty placement list still draws the spinner and leaves every arm with only its shown,
    // single-layer marker.
    h.feed(wire::build(wire::msg::to_window::TableSnapshot{3, boneOf(2, 2), 0, 0, 14, {}}));
    QCOMPARE(h.text("label_bones"), QString("BONES: 14"));
    QCOMPARE(h.pic("image_spinner")->layers().size(), std::size_t(3));
    for (int arm = 1; arm <= 4; ++arm) {
        QVERIFY(h.pic(QString("image_bone%1%2").arg(arm).arg(1))->isBlank());
        QCOMPARE(h.pic(QString("place_%1").arg(arm))->layers().size(), std::size_t(1));
        QVERIFY(h.shown(QString("place_%1").arg(arm)));
    }
}

void TestSession::loadstatsForAnotherSeat()
{
    Harness h;
    h.login(3);
    // The snapshot names seat 4 while the window sits at seat 3, so none of it is applied: spinner
    // and arm stay blank, the score stays 0, and the label keeps "BONES:26", without the space a
    // snapshot writes.
    h.feed(wire::build(wire::msg::to_window::TableSnapshot{4, boneOf(2, 2), 9, 9, 14, {{1, 1, boneOf(2, 3), 1}}}));
    QVERIFY(h.pic("image_spinner")->isBlank());
    QVERIFY(h.pic("image_bone11")->isBlank());
    QCOMPARE(h.text("label_score1"), QString("0"));
    QCOMPARE(h.text("label_bones"), QString("BONES:26"));
}

void TestSession::closing_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("boxes");
    // TableFull closes the window with a "Game is full" box; connection info closes it only for
    // the text "Socket Closed", and any other text leaves it open with no box.
    QTest::newRow("full") << true << "" << true << QStringList{"Game is full"};
    QTest::newRow("socket closed") << false << "Socket Closed" << true << QStringList{};
    QTest::newRow("other info") << false << "Socket Connected" << false << QStringList{};
}

void TestSession::closing()
{
    QFETCH(bool, full);
    QFETCH(QString, info);
    QFETCH(bool, closes);
    QFETCH(QStringList, boxes);
    Harness h;
    // Shown first, so a false isVisible means the window closed rather than never opened.
    h.w->show();
    if (full)
        h.feed(wire::build(wire::msg::to_window::TableFull{}));
    else
        h.w->connectionInfo(info);
    QCOMPARE(h.w->isVisible(), !closes);
    QCOMPARE(h.boxes, boxes);
}

void TestSession::badFieldAbandonsOnlyItsMessage()
{
    QStringList reported;
    // setReporter hands back the reporter it replaces; that one is put back before any compare, so
    // a failing compare cannot leave behind a lambda that refers to this local list.
    const auto previous = core::errorreport::setReporter(
        [&](const std::string &t) { reported << QString::fromStdString(t); });
    Harness h;
    h.login(1, "Ann", "Bob");
    // Four messages arrive in one feed: the nextplayer has 'x' where a number goes, and the Passed
    // at the end must still run after it.
    h.feed(
        "CMD_nextplayer+2+x+0+9+\xFF"
        "receivedlist\xFF"
        "CMD_bogus+1+\xFF"
        + wire::build(wire::msg::to_window::Passed{2}));
    core::errorreport::setReporter(previous);
    // Only the bad field is reported; receivedlist and the unrecognised CMD_bogus add no report.
    QCOMPARE(reported.size(), 1);
    QVERIFY(reported[0].contains("'x'"));
    // What the handler did before the bad field stays; the next message runs.
    QCOMPARE(h.text("label_status"), QString("Bob passes."));
}

// A message with a bad field is refused whole: nothing it would have done happens.
void TestSession::badFieldRefusesTheWholeMessage_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
    // The setup plays a round so the spinner row has something to lose; image_doms1 is left 17 * 5
    // = 85 wide, and the bad spinner must keep that width.
    const std::string played = wire::build(wire::msg::to_window::Spinner{boneOf(4, 4)})
                               + wire::build(wire::msg::to_window::Placed{2, 6, 1, boneOf(4, 5), 1, 1, 1})
                               + wire::build(wire::msg::to_window::NextTurn{1, 5, false, 9});
    QTest::newRow("spinner: the round on the table stays")
        << QByteArray::fromStdString(played) << QByteArray("CMD_spinner+x+\xFF") << "image_doms1" << QByteArray("width")
        << QVariant(17 * 5);
    // These rows start from a bare login: a bad field in postscores leaves label_bonus1 empty, and
    // a bad field in dealmybones leaves bone_1's tag at 0.
    QTest::newRow("postscores: no score shown") << QByteArray() << QByteArray("CMD_postscores+0+1+12+12+x+3\xFF")
                                                << "label_bonus1" << QByteArray("text") << QVariant(QString());
    QTest::newRow("deal: no bone taken") << QByteArray() << QByteArray("CMD_dealmybones+1+1+9+2+x\xFF") << "bone_1"
                                         << QByteArray("tag") << QVariant(0);
}

void TestSession::badFieldRefusesTheWholeMessage()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, bad);
    QFETCH(QString, widget);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    int reported = 0;
    const auto previous = core::errorreport::setReporter([&](const std::string &) { ++reported; });
    Harness h;
    h.login(1, "Ann", "Bob");
    h.feed(setup.toStdString());
    h.feed(bad.toStdString());
    core::errorreport::setReporter(previous);
    QCOMPARE(reported, 1);
    // The property is read by name through QObject::property, so one pair of columns can check a
    // text, a width or a tag.
    QCOMPARE(h.get(widget)->property(property.constData()), expected);
}

// Names travel from other players: a name that looks like markup is shown
// as it was typed, wherever the table shows it.
void TestSession::namesShownAsTyped()
{
    Harness h;
    // The other player's name looks like markup; asTyped needs both the literal tags in the text
    // and PlainText format, because a rich-text label would render the tags instead of showing
    // them.
    h.login(1, "Ann", "<b>Bob</b>");
    const auto asTyped = [&](const char *name) {
        QLabel *label = h.get<QLabel>(name);
        return label->text().contains("<b>Bob</b>") && label->textFormat() == Qt::PlainText;
    };
    // A turn for seat 2 puts Bob's name on his label and into the status line.
    h.feed(wire::build(wire::msg::to_window::NextTurn{2, 7, false, 14}));
    QVERIFY(asTyped("label_playername2"));
    QVERIFY(asTyped("label_status"));
    h.feed(wire::build(wire::msg::to_window::GameWon{"<b>Bob</b>"}));
    QVERIFY(asTyped("label_winner1"));
    QVERIFY(asTyped("label_winner2"));
}

void TestSession::nothingSentBeforeLogin()
{
    Harness h;
    h.w->show();
    // Without a login, a release on a place marker, a click on Draw and the Just Watch action must
    // all send nothing.
    QTest::mouseRelease(h.get("place_1"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(h.get("button_draw"), Qt::LeftButton);
    h.get<QAction>("JustWatch1")->trigger();
    QVERIFY(h.sent.empty());
}

void TestSession::justWatching()
{
    Harness h;
    h.login(1, "Ann", "Bob");
    QAction *watch = h.get<QAction>("JustWatch1");
    watch->trigger();
    // Triggering sends the request at once, but the checked mark is set only by the WatchChanged
    // that follows.
    QCOMPARE(h.sent, std::vector<std::string>{wire::build(wire::msg::to_host::JustWatch{1, 1})});
    QVERIFY(!watch->isChecked());  // the mark waits for the host
    h.feed(wire::build(wire::msg::to_window::WatchChanged{1, 1}));
    QVERIFY(watch->isChecked());
    QVERIFY(h.shown("image_eyes1"));
    QVERIFY(h.chatText().contains("Ann is just watching"));
    // A change for seat 2 writes Bob's line and leaves the own action checked.
    h.feed(wire::build(wire::msg::to_window::WatchChanged{2, 2}));
    QVERIFY(h.chatText().contains("Bob is now playing again"));
    QVERIFY(watch->isChecked());
    const QString before = h.chatText();
    // For a seat number outside the table, the chat stays exactly as it was.
    h.feed(wire::build(wire::msg::to_window::WatchChanged{7, 1}));  // not a seat
    QCOMPARE(h.chatText(), before);
}

void TestSession::botSpeed()
{
    Harness h;
    // The speed is 1000 ms before any menu choice; Normal1 comes last so the loop ends back at
    // that value, and each item becomes the checked one when triggered.
    QCOMPARE(h.w->botSpeed(), 1000);
    const struct {
        const char *item;
        int ms;
    } rows[] = {{"Fast1", 500}, {"Slow1", 2000}, {"Normal1", 1000}};
    for (const auto &r : rows) {
        h.get<QAction>(r.item)->trigger();
        QCOMPARE(h.w->botSpeed(), r.ms);
        QVERIFY(h.get<QAction>(r.item)->isChecked());
    }
}

// The window opens with the chat entry taking the keys, and Tab goes on to
// the game's buttons, which show that they have the focus.
void TestSession::opensReadyForTyping()
{
    Harness h;
    h.w->show();
    // Focus settles only once the window is active, and QTRY_COMPARE retries because focus may
    // arrive in a later event.
    QVERIFY(QTest::qWaitForWindowActive(h.w.get()));
    QWidget *entry = h.get("mychat");
    QTRY_COMPARE(QApplication::focusWidget(), entry);
    // The focus chain gives the Tab order: chat entry, then Start, Draw and Pass.
    QCOMPARE(entry->nextInFocusChain(), h.get("button_start"));
    QCOMPARE(h.get("button_start")->nextInFocusChain(), h.get("button_draw"));
    QCOMPARE(h.get("button_draw")->nextInFocusChain(), h.get("button_pass"));
}

// QTEST_MAIN creates the QApplication that widget tests need and runs every slot; the moc include
// provides the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestSession)
#include "test_session.moc"
