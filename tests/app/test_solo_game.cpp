// A whole solo game against the computer player, played with the mouse on
// the real executable under an X server, from Start Game to the winner.
#include "tests/support/game_process.h"
#include "tests/support/window_probe.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

class TestSoloGame : public QObject {
    Q_OBJECT
private slots:
    void playsAWholeGameWithTheMouse();
};

namespace {

using Widgets = QMap<QString, WidgetInfo>;

QString status(const Widgets &w) { return w.value("Tchat/label_status").text; }
bool myTurn(const Widgets &w)
{
    return status(w) == "Your Turn." || status(w) == "You drew a bone" || status(w) == "That is not a valid play";
}

// The pip values a picture shows, first half first.
QList<int> pips(const WidgetInfo &w)
{
    QList<int> out;
    for (const QString &p : w.text.split(',', Qt::SkipEmptyParts))
        out << p.toInt();
    return out;
}

// The numbers a bone may need to join an arm: either half of the arm's end
// bone (which half is outer depends on where the arm has wound to), or the
// spinner while the arm's "Place Bone Here" marker shows.
QList<int> openEnds(const Widgets &w, int arm)
{
    const QList<int> end = pips(w.value(QString("Tchat/place_%1").arg(arm)));
    return end.size() == 2 ? end : pips(w.value("Tchat/image_spinner")).mid(0, 1);
}

bool fits(const QList<int> &bone, const QList<int> &ends)
{
    for (int n : ends)
        if (bone.contains(n))
            return true;
    return false;
}

// Clicks and waits until the window shows something new.
template <class Changed>
bool clickUntil(WindowProbe &probe, const WidgetInfo &target, Changed changed, int ms = 10000)
{
    if (!WindowProbe::click(target))
        return false;
    return QTest::qWaitFor([&] { return changed(probe.dump()); }, ms);
}

}  // namespace

// The game runs its clock twenty times faster (TD_CLOCK_RATE), so the
// computer player and the pauses between rounds take moments, and the test
// plays its own seat as a player who reads the board would.
void TestSoloGame::playsAWholeGameWithTheMouse()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (scripts/test starts one)");
    QTemporaryDir dir(QDir::currentPath() + "/solo-XXXXXX");
    GameProcess game(dir.filePath("home"));
    auto env = game.process.processEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TD_PROBE", dir.filePath("probe"));
    env.insert("TD_CLOCK_RATE", "20");
    game.process.setProcessEnvironment(env);
    game.start();

    WindowProbe probe;
    QVERIFY(probe.connectTo(dir.filePath("probe")));
    Widgets w;
    QVERIFY(QTest::qWaitFor(
        [&] {
            w = probe.dump();
            return w.value("Tchat/mainchat").text.contains("You are Connected.")
                   && w.value("Tchat/button_start").visible;
        },
        30000));

    // Every window carries exactly its caption, on screen too, and belongs
    // to the main window.
    const QMap<QString, QString> captions{
        {"Tchat", "Tesserin Dominoes"},
        {"Tabout", "Tesserin Dominoes - About"},
        {"Tspylist", "Tesserin Dominoes - Spys"},
        {"Thelp", "Tesserin Dominoes - Help File"},
        {"Tgamestart", "Tesserin Dominoes - Game Start"},
        {"Tphrases", "Tesserin Dominoes - Phrase Buttons "},
        {"Tdownload", "Download The Vorlan Lobby"},
        {"Ttallylist", "Tesserin Dominoes - Tally List"},
    };
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        const WidgetInfo window = w.value(it.key());
        QVERIFY2(window.text == it.value(), qPrintable(it.key() + ": " + window.text));
        QVERIFY2(window.owner == (it.key() == "Tchat" ? QString() : QString("Tchat")),
                 qPrintable(it.key() + " belongs to " + window.owner));
    }
    for (const char *title : {"^Tesserin Dominoes$", "^Download The Vorlan Lobby$"})
        QCOMPARE(QProcess::execute("xdotool", {"search", "--onlyvisible", "--name", title}), 0);

    // The offer of the lobby comes first: play solo.
    QVERIFY(QTest::qWaitFor(
        [&] {
            w = probe.dump();
            return w.value("Tdownload/Button1").visible;
        },
        15000));
    QVERIFY(clickUntil(probe, w.value("Tdownload/Button1"),
                       [](const Widgets &now) { return !now.value("Tdownload/Button1").visible; }));
    // A first run shows the quick instructions over the table; read, close them.
    QVERIFY(QTest::qWaitFor(
        [&] {
            w = probe.dump();
            return w.value("Tchat/panel_help").visible;
        },
        15000));
    QVERIFY(clickUntil(probe, w.value("Tchat/button_help"),
                       [](const Widgets &now) { return !now.value("Tchat/panel_help").visible; }));
    w = probe.dump();

    // Start Game, down to the shortest game the dialog offers, and go.
    QVERIFY(clickUntil(probe, w.value("Tchat/button_start"),
                       [](const Widgets &now) { return now.value("Tgamestart/button_start").visible; }));
    w = probe.dump();
    for (int i = 0; i < 20 && w.value("Tgamestart/edit_playtoscore").text != "50"; ++i) {
        const QString before = w.value("Tgamestart/edit_playtoscore").text;
        QVERIFY(clickUntil(probe, w.value("Tgamestart/down"), [&](const Widgets &now) {
            w = now;
            return now.value("Tgamestart/edit_playtoscore").text != before;
        }));
    }
    QCOMPARE(w.value("Tgamestart/edit_playtoscore").text, QString("50"));
    QVERIFY(clickUntil(probe, w.value("Tgamestart/button_start"),
                       [](const Widgets &now) { return now.value("Tchat/label_playtoscore").text.contains("50"); }));
    if (qEnvironmentVariableIsSet("TD_SHOTS"))
        probe.shot(qEnvironmentVariable("TD_SHOTS") + "/start.png");

    int placed = 0, drawn = 0, passed = 0;
    QSet<QPair<int, int>> tried;  // (hand slot, arm) refused this turn
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600000) {
        // Wait for our turn or the end of the game.
        QVERIFY(QTest::qWaitFor(
            [&] {
                w = probe.dump();
                return myTurn(w) || w.value("Tchat/panel_winner").visible;
            },
            60000));
        if (w.value("Tchat/panel_winner").visible)
            break;
        // The first bone of the hand that may fit an open arm; a refused try
        // leaves the turn with us and is not tried again this turn.
        bool moved = false, refused = false;
        for (int slot = 1; slot <= 7 && !moved; ++slot) {
            const auto bone = w.value(QString("Tchat/bone_%1").arg(slot));
            const QList<int> values = pips(bone);
            if (!bone.visible || bone.tag.toInt() == 0 || values.size() != 2)
                continue;
            for (int arm = 1; arm <= 4 && !moved; ++arm) {
                const auto place = w.value(QString("Tchat/place_%1").arg(arm));
                if (!place.visible || !fits(values, openEnds(w, arm)) || tried.contains({slot, arm}))
                    continue;
                QVERIFY(clickUntil(probe, bone, [&](const Widgets &now) {
                    return now.value(QString("Tchat/bone_%1").arg(slot)).centre.y() < bone.centre.y();
                }));
                tried.insert({slot, arm});
                QVERIFY(clickUntil(probe, place, [&](const Widgets &now) {
                    w = now;
                    return now.value(QString("Tchat/bone_%1").arg(slot)).tag.toInt() == 0
                           || status(now) == "That is not a valid play";
                }));
                refused = status(w) == "That is not a valid play";
                moved = !refused;
                placed += moved;
            }
        }
        if (moved)
            tried.clear();
        if (moved || refused)
            continue;
        tried.clear();
        const auto draw = w.value("Tchat/button_draw"), pass = w.value("Tchat/button_pass");
        if (draw.visible) {
            const QString bones = w.value("Tchat/label_bones").text;
            QVERIFY(clickUntil(probe, draw,
                               [&](const Widgets &now) { return now.value("Tchat/label_bones").text != bones; }));
            ++drawn;
        } else {
            QVERIFY(pass.visible);
            QVERIFY(clickUntil(probe, pass, [](const Widgets &now) { return !myTurn(now); }));
            ++passed;
        }
    }
    w = probe.dump();
    if (qEnvironmentVariableIsSet("TD_SHOTS"))
        probe.shot(qEnvironmentVariable("TD_SHOTS") + "/winner.png");
    qInfo("placed %d, drew %d, passed %d", placed, drawn, passed);
    QVERIFY2(w.value("Tchat/panel_winner").visible, qPrintable(status(w)));
    QVERIFY(w.value("Tchat/label_winner1").text.endsWith("Won the Game!"));
    QCOMPARE(status(w), QString("Game Over!"));
    QVERIFY(placed > 0);
    // The scores decided it: someone reached 50 and the other is lower.
    const int s1 = w.value("Tchat/label_score1").text.toInt(), s2 = w.value("Tchat/label_score2").text.toInt();
    QVERIFY(std::max(s1, s2) >= 50 && s1 != s2);
    QCOMPARE(w.value("Tchat/label_winner1").text == "You have Won the Game!", s1 < s2);
}

int main(int argc, char **argv)
{
    // A slow, shared machine may need more than the default five minutes.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QCoreApplication app(argc, argv);
    TestSoloGame test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_solo_game.moc"
