// The real executable ends on SIGTERM, SIGINT and SIGHUP as its close button
// ends it: exit code 0, with the settings saved at closing when they must be.
#include "tests/support/game_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <unistd.h>

class TestCloseOnSignal : public QObject {
    Q_OBJECT
private slots:
    void closesAsTheCloseButtonDoes_data();
    void closesAsTheCloseButtonDoes();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void TestCloseOnSignal::closesAsTheCloseButtonDoes_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("bounds");
    QTest::addColumn<bool>("saved");
    // The stored place and size, which the window takes at login.
    QTest::newRow("SIGTERM, window as loaded") << int(SIGTERM) << QByteArray() << false;
    // Smaller than the table: the window grows at login, which closing saves.
    QTest::newRow("SIGTERM, window grown") << int(SIGTERM) << QByteArray("Width=100\nHeight=100\n") << true;
    QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("Width=100\nHeight=100\n") << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << QByteArray("Width=100\nHeight=100\n") << true;
}

void TestCloseOnSignal::closesAsTheCloseButtonDoes()
{
    QFETCH(int, signal);
    QFETCH(QByteArray, bounds);
    QFETCH(bool, saved);
    QTemporaryDir home(QDir::currentPath() + "/signal-XXXXXX");
    // The settings file lives beside the program's own copy.
    const QString settings = home.filePath("bin/vorlanlobby.ini");
    QVERIFY(QDir().mkpath(home.filePath("bin")));
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Tesserindominoes]\nFirsttime=yes\n" + bounds);
    }

    GameProcess game(home.path());
    game.start();
    // The first login marks the first run done: the settings are loaded.
    QVERIFY(QTest::qWaitFor([&] { return readAll(settings).contains("Firsttime=no"); }, 15000));
    const QByteArray loaded = readAll(settings);

    QCOMPARE(::kill(pid_t(game.process.processId()), signal), 0);
    QVERIFY(game.process.waitForFinished(10000));
    QCOMPARE(game.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.process.exitCode(), 0);
    const QByteArray closed = readAll(settings);
    if (!saved) {
        QCOMPARE(closed, loaded);
        return;
    }
    QVERIFY(closed.contains("Playsounds=true"));  // a whole save
    QVERIFY(!closed.contains("Width=100\n"));
}

QTEST_GUILESS_MAIN(TestCloseOnSignal)
#include "test_close_on_signal.moc"
