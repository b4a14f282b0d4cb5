// A whole solo game against the computer player, played with the mouse on
// the real executable under an X server, from Start Game to the winner.
#include "tests/support/game_process.h"
#include "tests/support/window_probe.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

class TestSoloGame : public QObject {
    Q_OBJECT
private slots:
    void playsAWholeGameWithTheMouse();
};

namespace {

using Widgets = QMap<QString, WidgetInfo>;

QString status(const Widgets &w) { return w.value("Tchat/label_status").text; }

// Clicks and waits until the window shows something new.
template <class Changed>
bool clickUntil(WindowProbe &probe, const WidgetInfo &target, Changed changed, int ms = 3000)
{
    if (!WindowProbe::click(target))
        return false;
    return QTest::qWaitFor([&] { return changed(probe.dump()); }, ms);
}

}  // namespace

void TestSoloGame::playsAWholeGameWithTheMouse()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (scripts/test starts one)");
    QTemporaryDir dir(QDir::currentPath() + "/solo-XXXXXX");
    GameProcess game(dir.filePath("home"));
    auto env = game.process.processEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TD_PROBE", dir.filePath("probe"));
    game.process.setProcessEnvironment(env);
    game.start();

    WindowProbe probe;
    QVERIFY(probe.connectTo(dir.filePath("probe")));
    Widgets w;
    QVERIFY(QTest::qWaitFor([&] {
        w = probe.dump();
        return w.value("Tchat/mainchat").text.contains("You are Connected.")
            && w.value("Tchat/button_start").visible;
    }, 15000));

    // The computer player at its fastest, chosen from the menu with the keyboard.
    QVERIFY(QProcess::execute("xdotool", {"mousemove", "--sync", "68", "9", "click", "1"}) == 0);
    QTest::qWait(300);
    QVERIFY(QProcess::execute("xdotool", {"key", "Down", "Down", "Down", "Down", "Right", "Down", "Down", "Return"}) == 0);
    QVERIFY(QTest::qWaitFor([&] { return probe.dump().value("BotSpeed1Menu").text == "Slow;Normal;*Fast"; }, 3000));
    w = probe.dump();

    // Start Game, down to the shortest game the dialog offers, and go.
    QVERIFY(clickUntil(probe, w.value("Tchat/button_start"),
                       [](const Widgets &now) { return now.value("Tgamestart/button_start").visible; }));
    w = probe.dump();
    for (int i = 0; i < 20 && w.value("Tgamestart/edit_playtoscore").text != "50"; ++i) {
        WindowProbe::click(w.value("Tgamestart/down"));
        w = probe.dump();
    }
    QCOMPARE(w.value("Tgamestart/edit_playtoscore").text, QString("50"));
    QVERIFY(clickUntil(probe, w.value("Tgamestart/button_start"),
                       [](const Widgets &now) { return now.value("Tchat/label_playtoscore").text.contains("50"); }));
    if (qEnvironmentVariableIsSet("TD_SHOTS"))
        probe.shot(qEnvironmentVariable("TD_SHOTS") + "/start.png");

    // An arm's click target moves outwards once the arm holds a bone.
    w = probe.dump();
    QPoint emptyArm[5];
    for (int arm = 1; arm <= 4; ++arm)
        emptyArm[arm] = w.value(QString("Tchat/place_%1").arg(arm)).centre;
    int placed = 0, drawn = 0, passed = 0, refused = 0;
    bool shotAllArms = false, shotRoundEnd = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 900000) {
        w = probe.dump();
        if (w.value("Tchat/panel_winner").visible)
            break;
        if (!shotAllArms && qEnvironmentVariableIsSet("TD_SHOTS")) {
            int arms = 0;
            for (int arm = 1; arm <= 4; ++arm)
                arms += w.value(QString("Tchat/place_%1").arg(arm)).centre != emptyArm[arm] ? 1 : 0;
            if (arms == 4)
                shotAllArms = probe.shot(qEnvironmentVariable("TD_SHOTS") + "/all-arms.png");
        }
        if (!shotRoundEnd && status(w).startsWith("Round Over") && qEnvironmentVariableIsSet("TD_SHOTS"))
            shotRoundEnd = probe.shot(qEnvironmentVariable("TD_SHOTS") + "/round-end.png");
        if (status(w) != "Your Turn." && status(w) != "You drew a bone") {
            QTest::qWait(50);
            continue;
        }
        // Try each bone of the hand on each open arm, as a player feeling
        // for a fit would; a refused try leaves the turn with us.
        bool moved = false;
        for (int slot = 1; slot <= 7 && !moved; ++slot) {
            const auto bone = w.value(QString("Tchat/bone_%1").arg(slot));
            if (!bone.visible || bone.tag.toInt() == 0)
                continue;
            for (int arm = 1; arm <= 4 && !moved; ++arm) {
                const auto place = w.value(QString("Tchat/place_%1").arg(arm));
                if (!place.visible)
                    continue;
                WindowProbe::click(bone);
                QVERIFY(clickUntil(probe, place, [&](const Widgets &now) {
                    w = now;
                    return (status(now) != "Your Turn." && status(now) != "You drew a bone")
                        || now.value(QString("Tchat/bone_%1").arg(slot)).tag.toInt() == 0;
                }));
                if (status(w) == "That is not a valid play") {
                    ++refused;
                    w = probe.dump();
                } else {
                    moved = true;
                    ++placed;
                }
            }
        }
        if (moved)
            continue;
        const auto draw = w.value("Tchat/button_draw"), pass = w.value("Tchat/button_pass");
        if (draw.visible) {
            const QString bones = w.value("Tchat/label_bones").text;
            QVERIFY(clickUntil(probe, draw, [&](const Widgets &now) { return now.value("Tchat/label_bones").text != bones; }));
            ++drawn;
        } else if (pass.visible) {
            QVERIFY(clickUntil(probe, pass, [](const Widgets &now) { return status(now) != "Your Turn."; }));
            ++passed;
        } else {
            QTest::qWait(50);
        }
    }
    w = probe.dump();
    if (qEnvironmentVariableIsSet("TD_SHOTS"))
        probe.shot(qEnvironmentVariable("TD_SHOTS") + "/winner.png");
    qInfo("placed %d, drew %d, passed %d, refused %d", placed, drawn, passed, refused);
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
    // A whole game with its eight-second pauses between rounds outlasts
    // the test library's default five-minute watchdog on a slow machine.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1500000");
    QCoreApplication app(argc, argv);
    TestSoloGame test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_solo_game.moc"
