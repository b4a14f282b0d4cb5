/*
 * Tests the files helpers. replaceFile swaps in new contents, follows symlinks and gives a reason
 * on failure. folderFor places settings and data either beside the program or under the XDG
 * folders. removeSaveLeftovers deletes only leftover temporary save files. SaveFailures reports
 * only the first failure for each path. Each test works in its own QTemporaryDir. Permission cases
 * are skipped for the superuser and their permissions are restored before the checks, so the
 * directory can always be deleted.
 */
#include "files/folders.h"
#include "files/leftovers.h"
#include "files/safe_write.h"
#include "files/save_failures.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using files::UserFolder;

namespace {

QStringList entries(const QString &folder)
{
    // Hidden and system entries are included, so a dot-named temporary file left by a save would
    // show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// An effective uid of 0 ignores file permissions, so the read-only cases could not fail.
bool isSuperuser() { return ::geteuid() == 0; }

// Restores full owner access so QTemporaryDir can remove what the test locked.
const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

}  // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void replaceFile_data();
    void replaceFile();
    void linkIsFollowed();
    void folderRule_data();
    void folderRule();
    void saveLeftoversRemoved();
    void failedSaveToldOncePerFile();
};

// Each row starts from a folder holding "f" with "old" (unless the case
// removes it) and saves "new" to "f".
void TestFiles::replaceFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");    // empty: saved
    QTest::addColumn<QStringList>("left");  // the folder's entries after the save
    QTest::newRow("replaced") << ""
                              << "" << QStringList{"f"};
    QTest::newRow("created") << "no file"
                             << "" << QStringList{"f"};
    QTest::newRow("missing folder made") << "no folder"
                                         << "" << QStringList{"f"};
    QTest::newRow("a folder in the way") << "folder in the way"
                                         << "a folder is in the way" << QStringList{"f"};
    QTest::newRow("read-only file") << "read-only file"
                                    << "the file is read-only" << QStringList{"f"};
    // This reason is the system's own error text, where the cases above use the code's own words.
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "Permission denied" << QStringList{"f"};
}

void TestFiles::replaceFile()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QFETCH(QStringList, left);
    QTemporaryDir root;
    const QString folder = root.filePath("folder");
    const QString path = folder + "/f";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeBytes(path, "old"));
    // For "folder in the way", the file is removed and a directory is made at its path.
    if (setup == "no file" || setup == "folder in the way")
        QVERIFY(QFile::remove(path));
    if (setup == "no folder")
        QVERIFY(QDir(folder).removeRecursively());
    if (setup == "folder in the way")
        QVERIFY(QDir().mkpath(path));
    if (setup.startsWith("read-only")) {
        if (isSuperuser())
            QSKIP("permissions do not bind the superuser; tests/app runs the game as another user");
        // A read-only folder keeps read and execute, so it can be listed and entered but nothing
        // can be created in it.
        QVERIFY(QFile::setPermissions(setup.endsWith("file") ? path : folder,
                                      setup.endsWith("file") ? QFile::ReadOwner : QFile::ReadOwner | QFile::ExeOwner));
    }

    const files::Saved saved = files::replaceFile(path, "new");
    // Permissions are restored before any check, so a failing QCOMPARE still leaves the folder
    // removable.
    QFile::setPermissions(folder, kOwnerOnly);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(saved.reason(), reason);
    QCOMPARE(bool(saved), reason.isEmpty());
    // Every case ends with just "f", so neither success nor failure leaves a temporary file
    // behind.
    QCOMPARE(entries(folder), left);
    // When a directory stands at the path, there are no bytes to read.
    if (setup != "folder in the way")
        QCOMPARE(readBytes(path), QByteArray(reason.isEmpty() ? "new" : "old"));
}

void TestFiles::linkIsFollowed()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    const QString link = dir.filePath("link");
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(files::replaceFile(link, "new"));
    // The link itself survives as a link; only the file it points at gets the new bytes.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new"));
}

void TestFiles::folderRule_data()
{
    QTest::addColumn<QString>("executableFolder");  // under a private root
    QTest::addColumn<QString>("launcher");          // made in prefix/share/applications; empty: none
    // True means both settings and data are kept in the program's own folder.
    QTest::addColumn<bool>("beside");
    const QString ours = QStringLiteral(TD_APP_ID ".desktop");
    QTest::newRow("unpacked, writable") << "game"
                                        << "" << true;
    QTest::newRow("unpacked in a folder named bin") << "prefix/bin"
                                                    << "" << true;
    QTest::newRow("bin of a prefix with another launcher") << "prefix/bin"
                                                           << "other.desktop" << true;
    // Only a folder named bin whose prefix holds this app's launcher counts as installed, and
    // sends the files to the XDG folders.
    QTest::newRow("installed: bin of a prefix with our launcher") << "prefix/bin" << ours << false;
    QTest::newRow("our launcher, but not in bin") << "prefix/games" << ours << true;
    QTest::newRow("missing folder") << "gone"
                                    << "" << false;
    QTest::newRow("read-only folder") << "locked"
                                      << "" << false;
}

void TestFiles::folderRule()
{
    QFETCH(QString, executableFolder);
    QFETCH(QString, launcher);
    QFETCH(bool, beside);
    QTemporaryDir root;
    QDir(root.path()).mkpath("game");
    QDir(root.path()).mkpath("prefix/bin");
    QDir(root.path()).mkpath("prefix/games");
    QDir(root.path()).mkpath("prefix/share/applications");
    QDir(root.path()).mkpath("locked");
    if (!launcher.isEmpty())
        QVERIFY(writeBytes(root.filePath("prefix/share/applications/" + launcher), "[Desktop Entry]\n"));
    if (executableFolder == "locked") {
        if (isSuperuser())
            QSKIP("permissions do not bind the superuser");
        QFile::setPermissions(root.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    }
    // Neither XDG folder exists yet; the isDir check shows that folderFor creates whichever it
    // returns.
    const QString config = root.filePath("config/not/yet");
    const QString data = root.filePath("data/not/yet");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString program = root.filePath(executableFolder);

    const QString forSettings = files::folderFor(UserFolder::configuration, program);
    const QString forData = files::folderFor(UserFolder::data, program);
    QFile::setPermissions(root.filePath("locked"), kOwnerOnly);

    QCOMPARE(forSettings, beside ? program : config);
    // Data gets a subfolder named after the application; settings go straight into the config
    // folder.
    QCOMPARE(forData, beside ? program : data + "/" + QCoreApplication::applicationName());
    QCOMPARE(QFileInfo(forSettings).isDir() && QFileInfo(forData).isDir(), true);
}

void TestFiles::saveLeftoversRemoved()
{
    QTemporaryDir dir;
    const QStringList leftovers{".vorlanlobby.ini.AbC123", ".vorlanlobby.ini.zzzzzz"};
    // Kept names differ from a leftover in one way each: no leading dot, another suffix, seven
    // characters instead of six, another base name, or different case.
    const QStringList kept{"vorlanlobby.ini",          "vorlanlobby.ini.backup", ".vorlanlobby.ini.old",
                           ".vorlanlobby.ini.AbC1234", ".other.ini.AbC123",      ".vorlanlobby.inI.AbC123"};
    for (const QString &name : leftovers + kept)
        QVERIFY(writeBytes(dir.filePath(name), "x"));
    QVERIFY(QDir(dir.path()).mkdir(".vorlanlobby.ini.folder"));  // not a file: not ours
    files::removeSaveLeftovers(dir.filePath("vorlanlobby.ini"));
    QStringList expected = kept;
    expected << ".vorlanlobby.ini.folder";
    expected.sort();
    QCOMPARE(entries(dir.path()), expected);
}

void TestFiles::failedSaveToldOncePerFile()
{
    QStringList said;
    files::SaveFailures failures([&](const QString &line) { said << line; });
    // Only the first reason given for each path is reported, as "Could not save <path>:
    // <reason>."; later failures of the same file say nothing.
    failures.failed("/home/ann/.config/vorlanlobby.ini", "the file is read-only");
    failures.failed("/home/ann/.config/vorlanlobby.ini", "No space left on device");
    failures.failed("/home/ann/Tesserindominoestally.tld", "No space left on device");
    failures.failed("/home/ann/Tesserindominoestally.tld", "a folder is in the way");
    QCOMPARE(said, (QStringList{"Could not save /home/ann/.config/vorlanlobby.ini: the file is read-only.",
                                "Could not save /home/ann/Tesserindominoestally.tld: No space left on device."}));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
