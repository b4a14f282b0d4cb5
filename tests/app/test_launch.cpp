// The real executable on loopback, each copy in its own private folders.
#include "app/launch.h"
#include "app/single_instance.h"
#include "tests/support/game_process.h"
#include "tests/support/peer.h"
#include "tests/support/proc_tcp.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <csignal>

class TestLaunch : public QObject {
    Q_OBJECT
private slots:
    void hostModesSeatTheOwnClientInSlot1_data();
    void hostModesSeatTheOwnClientInSlot1();
    void otherRoleJoinsTheAddress();
    void twoArgumentsMakeNoConnection();
    void secondCopyEndsAndAsksTheFirstForward();
    void staleLockDoesNotBlock();
    void busyPortGivesBindingErrorAndNoOwnConnection();
    void hostClosingEndsTheProgramUnderAnErrorBox();
    void unusableNameIsRefused_data();
    void unusableNameIsRefused();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();

private:
    QString home(const QString &name) { return dir_.filePath(name); }
    QTemporaryDir dir_{QDir::currentPath() + "/launch-XXXXXX"};
};

namespace {

const quint16 kGame = 7772;

// Waits until the copy hosts and its own client is connected, so the test's
// peer cannot take slot 1 by arriving first.
bool waitUntilHosting(GameProcess &game)
{
    return QTest::qWaitFor(
        [&] {
            return game.process.state() == QProcess::Running && listeningOn(kGame)
                   && establishedTo("127.0.0.1", kGame) >= 1;
        },
        15000);
}

QByteArray login(int slot, const QByteArray &name)
{
    return "CMD_logininfo+" + QByteArray::number(slot) + "+1.0.1+" + name + "\xFF\xFF";
}

}  // namespace

void TestLaunch::hostModesSeatTheOwnClientInSlot1_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("ownName");
    QTest::newRow("no arguments: solo game") << QStringList{} << QByteArray("You");
    QTest::newRow("role true: hosts") << QStringList{"Ann", "127.0.0.3", "true"} << QByteArray("Ann");
}

void TestLaunch::hostModesSeatTheOwnClientInSlot1()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, ownName);
    QTcpServer lobby;  // the lobby's end of the held-open connection
    QVERIFY(lobby.listen(QHostAddress::LocalHost, 9001));
    GameProcess game(home(QTest::currentDataTag()), args);
    game.start();
    QVERIFY(waitUntilHosting(game));

    Peer peer;
    QVERIFY(peer.connectTo("127.0.0.1", kGame));
    QCOMPARE(peer.waitFor("CMD_sendlogininfo+"), QByteArray("CMD_sendlogininfo+2"));
    peer.send(login(2, "Peer"));
    QCOMPARE(peer.waitFor("CMD_existingplayers+"), "CMD_existingplayers+1+" + ownName);
    // The own client went to 127.0.0.1, never to the address given.
    QCOMPARE(establishedTo("127.0.0.3", kGame), 0);
    // Only the lobby's three-argument start holds a connection to port 9001.
    // The event loop of the waits above may already have taken it in.
    const bool lobbyHeld = lobby.hasPendingConnections() || lobby.waitForNewConnection(args.isEmpty() ? 300 : 5000);
    QCOMPARE(lobbyHeld, !args.isEmpty());
}

void TestLaunch::otherRoleJoinsTheAddress()
{
    QTcpServer remote;
    QVERIFY(remote.listen(QHostAddress("127.0.0.3"), kGame));
    GameProcess game(home("join"), {"Bob", "127.0.0.3", "True"});
    game.start();
    QVERIFY(remote.waitForNewConnection(15000));
    Peer host(remote.nextPendingConnection());
    host.send("CMD_sendlogininfo+4\xFF");
    QCOMPARE(host.waitFor("CMD_logininfo+"), QByteArray("CMD_logininfo+4+1.0.1+Bob"));
    QVERIFY(QTest::qWaitFor([&] { return host.messages.size() == 2; }, 2000));
    QCOMPARE(host.messages.last(), QByteArray());  // the login ends in two end bytes
    QTcpSocket probe;
    probe.connectToHost("127.0.0.1", kGame);
    QVERIFY(!probe.waitForConnected(1000));  // a joining copy does not host
}

void TestLaunch::twoArgumentsMakeNoConnection()
{
    QTcpServer remote, lobby;
    QVERIFY(remote.listen(QHostAddress("127.0.0.3"), kGame));
    QVERIFY(lobby.listen(QHostAddress::LocalHost, 9001));
    GameProcess game(home("two"), {"Bob", "127.0.0.3"});
    game.start();
    QVERIFY(game.process.waitForStarted(5000));
    QVERIFY(!remote.waitForNewConnection(1500));
    QVERIFY(!lobby.hasPendingConnections() && !lobby.waitForNewConnection(100));
    QCOMPARE(game.process.state(), QProcess::Running);
}

void TestLaunch::secondCopyEndsAndAsksTheFirstForward()
{
    GameProcess first(home("single"));
    first.start();
    QVERIFY(waitUntilHosting(first));

    // Without a display the second copy would abort if it made any window.
    GameProcess second(home("single"));
    auto env = second.process.processEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    second.process.setProcessEnvironment(env);
    second.start();
    QVERIFY(second.process.waitForFinished(10000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(first.process.state(), QProcess::Running);

    // The request to come forward reaches the running copy, also from a
    // runtime folder whose path is longer than a local socket's may be.
    const QString folder = home("single-mechanism/" + QString(120, 'x'));
    app::SingleInstance running(folder);
    QVERIFY(running.claim());
    int raised = 0;
    running.listen([&] { ++raised; });
    app::SingleInstance later(folder);
    QVERIFY(!later.claim());
    QVERIFY(QTest::qWaitFor([&] { return raised == 1; }, 5000));
}

void TestLaunch::staleLockDoesNotBlock()
{
    {
        GameProcess crashed(home("stale"));
        crashed.start();
        QVERIFY(waitUntilHosting(crashed));
        crashed.process.kill();  // leaves its lock file behind
        QVERIFY(crashed.process.waitForFinished(5000));
    }
    QVERIFY(QFile::exists(home("stale") + "/run/tesserin-dominoes.lock"));
    QVERIFY(QTest::qWaitFor([] { return !listeningOn(kGame); }, 10000));
    GameProcess next(home("stale"));
    next.start();
    QVERIFY(waitUntilHosting(next));
}

void TestLaunch::busyPortGivesBindingErrorAndNoOwnConnection()
{
    QTcpServer squatter;
    QVERIFY(squatter.listen(QHostAddress::AnyIPv4, kGame));
    GameProcess game(home("busy"));
    game.process.setProcessChannelMode(QProcess::SeparateChannels);
    game.start();
    QByteArray err;
    QVERIFY(QTest::qWaitFor(
        [&] {
            err += game.process.readAllStandardError();
            return err.contains("Listen - Error Binding Socket");
        },
        15000));
    QVERIFY(!squatter.hasPendingConnections() && !squatter.waitForNewConnection(1000));
    QCOMPARE(game.process.state(), QProcess::Running);  // the error box waits for the user
    // A close signal ends it all the same, box and all.
    QCOMPARE(::kill(pid_t(game.process.processId()), SIGTERM), 0);
    QVERIFY(game.process.waitForFinished(10000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
}

void TestLaunch::hostClosingEndsTheProgramUnderAnErrorBox()
{
    QTcpServer remote;
    QVERIFY(remote.listen(QHostAddress("127.0.0.3"), kGame));
    GameProcess game(home("boxed"), {"Bob", "127.0.0.3", "false"});
    game.process.setProcessChannelMode(QProcess::SeparateChannels);
    game.start();
    QVERIFY(remote.waitForNewConnection(15000));
    Peer host(remote.nextPendingConnection());
    host.send("CMD_sendlogininfo+4\xFF");
    QVERIFY(!host.waitFor("CMD_logininfo+").isEmpty());
    // Malformed messages raise the error box; the second one joins the first.
    host.send(
        "CMD_spinner+x+\xFF"
        "CMD_spinner+y+\xFF");
    QByteArray err;
    QVERIFY(QTest::qWaitFor(
        [&] {
            err += game.process.readAllStandardError();
            return err.count("Tesserin Dominoes: ") >= 2;
        },
        15000));
    QCOMPARE(game.process.state(), QProcess::Running);  // the box waits for the user
    host.socket().disconnectFromHost();
    QVERIFY(game.process.waitForFinished(10000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
}

void TestLaunch::unusableNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");  // empty: the name is used
    const QString cannot = "The name \"%1\" can not be used: ";
    QTest::newRow("plain") << "Ann"
                           << "";
    QTest::newRow("colon and blanks") << "Ann B: the 2nd"
                                      << "";
    QTest::newRow("empty") << "" << cannot.arg("") + "it is empty.";
    QTest::newRow("plus") << "Ann+Bo" << cannot.arg("Ann+Bo") + "it contains \"+\".";
    QTest::newRow("control character") << "Ann\tBo" << cannot.arg("Ann\tBo") + "it contains a control character.";
    QTest::newRow("end byte") << QString::fromLatin1("Ann\xFF")
                              << "";  // U+00FF goes as two bytes, neither the end byte
    QTest::newRow("100 KB") << QString(100 * 1024, u'n')
                            << cannot.arg(QString(64, u'n') + "...") + "it is longer than 64 bytes.";
}

void TestLaunch::unusableNameIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QCOMPARE(app::Launcher::nameRefusal(name), refusal);
}

void TestLaunch::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("says");
    QTest::newRow("version") << "--version" << QByteArray("Tesserin Dominoes 1.0.1\n");
    QTest::newRow("help") << "--help" << QByteArray("Usage: tesserin-dominoes [NAME ADDRESS ROLE]");
}

void TestLaunch::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, says);
    GameProcess game(home("options"), {option});
    auto env = game.process.processEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");  // would abort if a window were made
    env.remove("DISPLAY");
    game.process.setProcessEnvironment(env);
    game.start();
    QVERIFY(game.process.waitForFinished(10000));
    QCOMPARE(game.process.exitCode(), 0);
    QVERIFY(game.process.readAllStandardOutput().startsWith(says));
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "test_launch.moc"
