// The player's own files on the real executable: the settings file kept as
// the user wrote it, a damaged tally kept aside, and what a crash in
// mid-save left cleared away at the next start.
#include "tests/support/file_bytes.h"
#include "tests/support/game_process.h"
#include "tests/support/window_probe.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Each test runs the real executable in its own folder inside dir_, which is removed with the test
// object.
class TestPlayerFiles : public QObject {
    Q_OBJECT
private slots:
    // The game may run as another user, who must reach its home inside.
    void initTestCase()
    {
        // The owner gets full access, while group and others get only search permission, enough to
        // pass through to a home below without listing dir_.
        QVERIFY(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ExeGroup | QFile::ExeOther));
    }
    void settingsFileAfterASave_data();
    void settingsFileAfterASave();
    void damagedTallyKeptAside();
    void saveLeftoversClearedAtStart();

private:
    QTemporaryDir dir_{QDir::currentPath() + "/files-XXXXXX"};
};

namespace {

const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// A copy of the game that runs as an ordinary user, since permissions do
// not bind the superuser: as "nobody" when the tests run as root.
class UnprivilegedGame {
public:
    // Sets XDG_DATA_HOME inside the home for every run. Only when the test process is root does it
    // wrap the program in setpriv, which switches to nobody's user and group and clears
    // supplementary groups before running the game with its original arguments.
    explicit UnprivilegedGame(const QString &home) : home_(home), game_(home)
    {
        auto env = game_.process.processEnvironment();
        env.insert("XDG_DATA_HOME", home + "/data");
        game_.process.setProcessEnvironment(env);
        if (::geteuid() != 0)
            return;
        const passwd *nobody = ::getpwnam("nobody");
        // The whole test run aborts here, since running the game as root would let it ignore the
        // permissions the tests set.
        if (!nobody)
            qFatal("no user nobody");
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        QStringList arguments{"--reuid=" + QString::number(uid_), "--regid=" + QString::number(gid_), "--clear-groups",
                              game_.process.program()};
        game_.process.setArguments(arguments + game_.process.arguments());
        game_.process.setProgram("setpriv");
    }
    // Hands the home over to the user the game runs as; the executable,
    // a link to the build's, stays as it is.
    void start()
    {
        // uid_ stays -1 unless the constructor switched to nobody, so an ordinary user's run
        // changes no owners.
        if (uid_ != uid_t(-1)) {
            chownOne(home_);
            // Visits every entry below the home, hidden ones included, recursing into subfolders;
            // the home itself is not among them, so it is handled just above.
            QDirIterator all(home_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
            while (all.hasNext()) {
                const QString path = all.next();
                if (path != executable_)
                    chownOne(path);
            }
        }
        game_.start();
    }
    QProcess &process() { return game_.process; }

private:
    void chownOne(const QString &path) const
    {
        if (::lchown(QFile::encodeName(path).constData(), uid_, gid_) != 0)
            qFatal("cannot hand %s over", qPrintable(path));
    }

    QString home_;
    GameProcess game_;
    // Initialised after game_ in declaration order, so it holds the game's own path before the
    // constructor may replace the program with setpriv.
    const QString executable_ = game_.process.program();
    // -1 means the game runs as the test's own user and start() hands nothing over.
    uid_t uid_ = uid_t(-1);
    gid_t gid_ = gid_t(-1);
};

}  // namespace

// The first login marks the first run done in the file, which saves it.
void TestPlayerFiles::settingsFileAfterASave_data()
{
    QTest::addColumn<QString>("folder");  // short: the probe's socket path is limited
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("chatLine");  // %1 is the file's path; empty: none
    // Another program's section, with Windows line ends and a backslash path, which every row
    // expects back byte for byte after ours.
    const QByteArray others = "[Lobby]\r\nPath=C:\\Lobby\r\n";
    QTest::newRow("byte-order mark: our section is found, nothing appended")
        << "bom" << kByteOrderMark + "[Tesserindominoes]\r\nFirsttime=yes\r\nTop=44\r\nPhrase1=Howdy\r\n" + others
        << false << kByteOrderMark + "[Tesserindominoes]\r\nFirsttime=no\r\nTop=44\r\nPhrase1=Howdy\r\n" + others << "";
    QTest::newRow("blanks around the equals kept")
        << "blanks"
        << "[Tesserindominoes]\nFirsttime = yes\nTOP = 44\n" + others << false
        << "[Tesserindominoes]\nFirsttime = no\nTOP = 44\n" + others << "";
    // With the file read-only the save fails, so the bytes stay as stored and the chat must report
    // the failure exactly once.
    QTest::newRow("read-only file left as it is, and said once")
        << "readonly"
        << "[Tesserindominoes]\nFirsttime=yes\n" + others << true << "[Tesserindominoes]\nFirsttime=yes\n" + others
        << "Could not save %1: the file is read-only.";
}

// The file is only expected to change after the first-run instructions are visible, and afterwards
// no other file named after the settings may remain beside it.
void TestPlayerFiles::settingsFileAfterASave()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, stored);
    QFETCH(bool, readOnly);
    QFETCH(QByteArray, after);
    QFETCH(QString, chatLine);
    const QString home = dir_.filePath(folder);
    const QString settings = home + "/bin/vorlanlobby.ini";
    UnprivilegedGame game(home);
    QVERIFY(writeBytes(settings, stored));
    // Readable by everyone and writable by no one, which is why the game must not run as root.
    if (readOnly)
        QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    auto env = game.process().processEnvironment();
    // The probe's socket lives in the home, whose short folder name keeps the socket path within
    // its limit.
    env.insert("TD_PROBE", home + "/probe");
    game.process().setProcessEnvironment(env);
    game.start();

    WindowProbe probe;
    QVERIFY(probe.connectTo(home + "/probe"));
    // Logged in: the quick instructions of a first run show.
    QVERIFY(QTest::qWaitFor([&] { return probe.dump().value("Tchat/panel_help").visible; }, 20000));
    if (!chatLine.isEmpty()) {
        const QString line = chatLine.arg(settings);
        QVERIFY(QTest::qWaitFor([&] { return probe.dump().value("Tchat/mainchat").text.contains(line); }, 10000));
        QCOMPARE(probe.dump().value("Tchat/mainchat").text.count(line), 1);
    }
    // Waited for, since the save may land after the instructions show.
    QVERIFY(QTest::qWaitFor([&] { return readBytes(settings) == after; }, 10000));
    QCOMPARE(readBytes(settings), after);
    QCOMPARE(bool(QFileInfo(settings).permissions() & QFile::WriteOwner), !readOnly);
    QCOMPARE(QDir(home + "/bin").entryList(QDir::Files | QDir::Hidden).filter("vorlanlobby"),
             QStringList{"vorlanlobby.ini"});
}

// Because .damaged already exists, the unreadable file must go to .damaged.1 while the earlier
// file stays untouched.
void TestPlayerFiles::damagedTallyKeptAside()
{
    const QString home = dir_.filePath("tally");
    const QString tally = home + "/bin/Tesserindominoestally.tld";
    const QByteArray damaged = "plain text, not a tally\xFF\x00\x01";
    const QByteArray earlier = "kept aside before";
    GameProcess game(home);
    QVERIFY(writeBytes(tally, damaged));
    QVERIFY(writeBytes(tally + ".damaged", earlier));
    game.process.setProcessChannelMode(QProcess::SeparateChannels);
    game.start();

    // The whole report must appear on standard error, which the separate channel mode keeps apart
    // from standard output.
    const QString message = tally + " : Lzrw1 decompression : this file has no valid header !\n"
                            + "The tally starts over; the old file is kept as " + tally + ".damaged.1.";
    QByteArray err;
    QVERIFY(QTest::qWaitFor(
        [&] {
            err += game.process.readAllStandardError();
            return err.contains(message.toUtf8());
        },
        20000));
    QCOMPARE(readBytes(tally + ".damaged.1"), damaged);
    QCOMPARE(readBytes(tally + ".damaged"), earlier);
    QVERIFY(!QFileInfo::exists(tally));
}

// Each kept entry lacks one mark of a leftover: it has a five-character suffix, a folder holding
// neither temp.txt nor the tally file, another prefix, or a plain backup name.
void TestPlayerFiles::saveLeftoversClearedAtStart()
{
    const QString home = dir_.filePath("leftovers");
    const QString bin = home + "/bin/";
    const QString temporary = home + "/tmp/";
    const QStringList leftovers{bin + ".vorlanlobby.ini.AbC123", temporary + "Tesserin Dominoes-AbCdEf/temp.txt",
                                temporary + "Tesserin Dominoes-XyZuvw/Tesserindominoestally.tld"};
    const QStringList kept{bin + "vorlanlobby.ini.backup", bin + ".vorlanlobby.ini.AbC12",
                           temporary + "Tesserin Dominoes-Notes1/notes.txt", temporary + "Other-AbCdEf/temp.txt"};
    GameProcess game(home);
    for (const QString &path : leftovers + kept)
        QVERIFY(writeBytes(path, "x"));
    auto env = game.process.processEnvironment();
    // TMPDIR points Qt's temporary folders at the test's tmp folder, where a crashed save's
    // scratch folders would be.
    env.insert("TMPDIR", temporary);
    game.process.setProcessEnvironment(env);
    game.start();

    QVERIFY(QTest::qWaitFor(
        [&] {
            return !QFileInfo::exists(leftovers[0]) && !QFileInfo::exists(temporary + "Tesserin Dominoes-AbCdEf")
                   && !QFileInfo::exists(temporary + "Tesserin Dominoes-XyZuvw");
        },
        20000));
    for (const QString &path : kept)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
}

QTEST_GUILESS_MAIN(TestPlayerFiles)
#include "test_player_files.moc"
