// What the player window plays, through the real sound player into a
// recording output, and the chatter sounds' menu.
#include "shell/colour_text.h"
#include "shell/wave_player.h"
#include "tests/table/harness.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>

namespace {

// RecordingOutput replaces the audio device: nothing is heard, and each play() only records the
// resource's last path segment, so the tests can compare plain file names such as TURN.wav.
class RecordingOutput : public shell::WaveOutput {
public:
    explicit RecordingOutput(QStringList &played) : played_(played) {}
    // section('/', -1) keeps the text after the last slash; a resource with no slash is recorded
    // whole.
    void play(const QString &resource) override { played_ << resource.section('/', -1); }
    void stop() override {}
    // The sound playing has been heard to its end.
    void playedOut() const { ended(); }

private:
    // The list belongs to the Fixture and is declared before the output, so it exists before the
    // output is built and lives until the player that owns the output is gone.
    QStringList &played_;
};

// Member order matters: the list, then the output, then the player that takes ownership of it,
// then the harness. Destruction runs in reverse, so the harness goes first, the player deletes the
// output, and the list goes last.
struct Fixture {
    QStringList played;
    // The raw pointer stays usable after the player takes ownership, for as long as the player
    // lives; tests call playedOut() through it.
    RecordingOutput *output = new RecordingOutput(played);  // the player's
    shell::WavePlayer player{std::unique_ptr<RecordingOutput>(output)};
    Harness h;

    // The player is attached before any login, so every sound the window asks for passes through
    // the recording output.
    Fixture() { h.w->setSounds(&player); }
    QAction *action(const QString &name) const { return h.get<QAction>(name); }
    QMenu *soundsMenu() const { return h.get<QMenu>("popup_sounds"); }
};

// The menu text of wave1 to wave14 in order: wave n is entry n-1, so wave 2 is "Cough" and wave 14
// is "Honk".
const char *const kChatterNames[] = {"Doh",     "Cough",    "Hello",    "Thank You", "Where have you been?",
                                     "Snoring", "Sneezing", "Sorry",    "Welcome",   "Yeehaa",
                                     "Yippee",  "Oh No",    "Applause", "Honk"};

}  // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void optionsDecideWhatPlays_data();
    void optionsDecideWhatPlays();
    void turnSoundFollowsTheOtherSeatsBone();
    void chatterOffShowsALine_data();
    void chatterOffShowsALine();
    void soundsMenuItems();
    void soundsButtonPopsTheMenuUp();
    void onlySeatedPlayersSend_data();
    void onlySeatedPlayersSend();
};

// Each row sets the three sound options, feeds one message, and lists the file names that must be
// heard. The rows show that chatter ignores the master sound switch, and that arrivals ignore the
// chatter switch.
void TestSounds::optionsDecideWhatPlays_data()
{
    QTest::addColumn<bool>("playSounds");
    QTest::addColumn<bool>("chatterSounds");
    QTest::addColumn<bool>("newTurnSound");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("played");
    // The first field matches the seat the test logs in at (1), so this is the player's own turn;
    // otherTurn differs only in that field.
    const QByteArray myTurn = QByteArray::fromStdString(wire::build(wire::msg::to_window::NextTurn{1, 5, false, 11}));
    const QByteArray otherTurn = QByteArray::fromStdString(
        wire::build(wire::msg::to_window::NextTurn{2, 5, false, 11}));
    const QByteArray chatter = QByteArray::fromStdString(wire::build(wire::msg::to_window::ChatterSound{2, 3}));
    const QByteArray arrival = QByteArray::fromStdString(wire::build(wire::msg::to_window::PlayerArrived{5, "Cy"}));
    QTest::newRow("classic turn") << true << true << false << myTurn << QStringList{"TURN.wav"};
    QTest::newRow("new turn") << true << true << true << myTurn << QStringList{"TURNNEW.wav"};
    QTest::newRow("another seat's turn") << true << true << false << otherTurn << QStringList{};
    QTest::newRow("turn, sounds off") << false << true << true << myTurn << QStringList{};
    QTest::newRow("arrival") << true << false << false << arrival << QStringList{"ENTERED.wav"};
    QTest::newRow("arrival, sounds off") << false << true << false << arrival << QStringList{};
    // Chatter is heard with the master sound switch off: only the chatter item silences it, as the
    // last row shows.
    QTest::newRow("chatter, sounds off") << false << true << false << chatter << QStringList{"WAVE3.wav"};
    QTest::newRow("chatter off") << true << false << false << chatter << QStringList{};
}

void TestSounds::optionsDecideWhatPlays()
{
    QFETCH(bool, playSounds);
    QFETCH(bool, chatterSounds);
    QFETCH(bool, newTurnSound);
    QFETCH(QByteArray, message);
    QFETCH(QStringList, played);
    Fixture f;
    f.h.login(1, "Ann", "Bob");
    // The items start checked; a click toggles them.
    if (!playSounds)
        f.action("PlaySounds1")->trigger();
    if (!chatterSounds)
        f.action("PlayerPhraseSounds1")->trigger();
    // One of the two turn-sound items is triggered in every row, so the chosen sound never depends
    // on the default.
    f.action(newTurnSound ? "New1" : "Classic1")->trigger();
    // Sounds caused by login or by the option clicks are dropped, leaving only what the message
    // itself plays.
    f.played.clear();
    f.h.feed(message.toStdString());
    QCOMPARE(f.played, played);
}

// The other seat's bone and the player's turn arrive together; the bone is
// heard set down before the turn sound.
void TestSounds::turnSoundFollowsTheOtherSeatsBone()
{
    Fixture f;
    f.h.login(1, "Ann", "Bob");
    f.played.clear();
    // Both messages arrive in one feed. The player starts only the first sound and holds the turn
    // sound until the output reports that the first has ended.
    f.h.feed(wire::build(wire::msg::to_window::Placed{2, 6, 1, boneOf(6, 6), 1, 1, 0})
             + wire::build(wire::msg::to_window::NextTurn{1, 7, 0, 14}));
    QCOMPARE(f.played, QStringList{"PLACEBONE.wav"});
    // This reports the end of PLACEBONE.wav, which lets the waiting TURN.wav start.
    f.output->playedOut();
    QCOMPARE(f.played, QStringList({"PLACEBONE.wav", "TURN.wav"}));
}

// Slot 5 lies beyond the seats and must add no line at all.
void TestSounds::chatterOffShowsALine_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("wave");
    QTest::addColumn<QString>("line");
    QTest::newRow("seat 2") << 2 << 2 << "Bob: <Chatter Sound> Cough";
    QTest::newRow("own seat, last sound") << 1 << 14 << "Ann: <Chatter Sound> Honk";
    QTest::newRow("slot above the seats") << 5 << 2 << "";
}

void TestSounds::chatterOffShowsALine()
{
    QFETCH(int, slot);
    QFETCH(int, wave);
    QFETCH(QString, line);
    Fixture f;
    f.h.login(1, "Ann", "Bob");
    // One trigger turns chatter sounds off, because the item starts checked.
    f.action("PlayerPhraseSounds1")->trigger();
    const QString before = f.h.chatText();
    f.played.clear();
    f.h.feed(wire::build(wire::msg::to_window::ChatterSound{slot, wave}));
    QVERIFY(f.played.isEmpty());
    // Only the text added after the feed counts; trimming drops the line breaks around it.
    const QString added = f.h.chatText().mid(before.size()).trimmed();
    QCOMPARE(added, line);
    if (line.isEmpty())
        return;
    // The added line is read from the block before the last one, and its first fragment's colour
    // is checked.
    QTextBlock last = f.h.w->chat()->mainchat()->document()->lastBlock().previous();
    const QColor colour = last.begin().fragment().charFormat().foreground().color();
    QCOMPARE(shell::colourtext::fromQColor(colour), shell::kNoticeColour);
}

void TestSounds::soundsMenuItems()
{
    Fixture f;
    QCOMPARE(f.h.get<QPushButton>("b_phrase10")->toolTip(), QString("/me waves \"Good-Bye\""));
    const QList<QAction *> items = f.soundsMenu()->actions();
    // The menu holds 15 actions: the cancel item plus wave1 to wave14.
    QCOMPARE(items.size(), 15);
    QCOMPARE(items[0]->objectName(), QString("Cancel1"));
    QCOMPARE(items[0]->text(), QString("<Cancel>"));
    // The data carries the wave number, 0 for cancel and n for wave n, so a handler can tell the
    // items apart.
    QCOMPARE(items[0]->data().toInt(), 0);
    for (int n = 1; n <= 14; ++n) {
        const QAction *item = items[n];
        QCOMPARE(item->objectName(), QString("wave%1").arg(n));
        QCOMPARE(item->text(), QString(kChatterNames[n - 1]));
        QCOMPARE(item->toolTip(), QString(kChatterNames[n - 1]));
        QCOMPARE(item->data().toInt(), n);
    }
}

void TestSounds::soundsButtonPopsTheMenuUp()
{
    Fixture f;
    // Far enough up and left that the whole menu fits below and right of the button.
    f.h.w->move(-200, -250);
    f.h.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.h.w.get()));
    auto *button = f.h.get<QPushButton>("b_phrase10");
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!f.soundsMenu()->isVisible());  // opens on the release
    // The menu opens on the right-button release, not on the press.
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(f.soundsMenu()->isVisible(), 5000);
    // The button's bottom-right corner in global coordinates, where the menu's top-left must land.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    // translated() shifts the menu's geometry so that its top-left sits on that corner, and the
    // whole menu must still fit inside the screen's available area there.
    QVERIFY(button->screen()->availableGeometry().contains(
        f.soundsMenu()->geometry().translated(corner - f.soundsMenu()->pos())));
    QCOMPARE(f.soundsMenu()->pos(), corner);
    f.soundsMenu()->close();
}

void TestSounds::onlySeatedPlayersSend_data()
{
    QTest::addColumn<int>("seat");  // 0: not logged in
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("sent");
    // The sent text is "CMD_playasound", the seat and the item's name, joined by '+' and ending
    // with a 0xFF byte.
    QTest::newRow("seat 1") << 1 << "wave3" << QByteArray("CMD_playasound+1+wave3+\xFF");
    QTest::newRow("seat 2, last sound") << 2 << "wave14" << QByteArray("CMD_playasound+2+wave14+\xFF");
    QTest::newRow("cancel") << 1 << "Cancel1" << QByteArray();
    // Seat 4 is not one of the seats that send, so the item sends nothing.
    QTest::newRow("watcher") << 4 << "wave3" << QByteArray();
    QTest::newRow("not logged in") << 0 << "wave3" << QByteArray();
}

void TestSounds::onlySeatedPlayersSend()
{
    QFETCH(int, seat);
    QFETCH(QString, item);
    QFETCH(QByteArray, sent);
    Fixture f;
    if (seat != 0)
        f.h.login(seat, "Ann", "Bob");
    f.played.clear();
    f.action(item)->trigger();
    // The window must send exactly one message, or none when the row expects an empty one.
    QCOMPARE(f.h.sent, sent.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{sent.toStdString()});
    QVERIFY(f.played.isEmpty());  // the sender hears it only when the host relays it
}

QTEST_MAIN(TestSounds)
#include "test_sounds.moc"
