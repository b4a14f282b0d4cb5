/*
 * Tests an INI file model that parses text into sections and keys, edits values in place and
 * writes the result back to disk. Table-driven slots pass rows through QFETCH into parse, value,
 * setValue and text, and compare exact bytes, so layout, case, line ends and comments outside an
 * edited value must survive. File tests build real files in a QTemporaryDir and call load,
 * setValue and save in that order. They check that nothing reaches disk before save, that
 * permissions carry over, and that a failed or refused save leaves the old bytes in place. The
 * last slot checks which folder settingsFilePath picks for the settings file.
 */
#include "shell/ini_file.h"
#include "shell/settings_location.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

// Registers std::optional<QString> with the meta-type system so QTest columns and QFETCH can carry
// an expected value that may be absent.
Q_DECLARE_METATYPE(std::optional<QString>)

using shell::IniFile;

namespace {

// Returns the permission bits of a file, masked with 07777 so the file-type bits of st_mode drop
// out and the result compares directly with modes such as 0640.
mode_t permissionsOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Whether the folder refuses a new file; root writes everywhere.
bool refusesNewFiles(const QString &folder)
{
    QFile probe(QDir(folder).filePath("probe"));
    const bool created = probe.open(QIODevice::WriteOnly);
    // The probe is removed whether or not it opened, so a writable folder is left as it was.
    probe.remove();
    return !created;
}

// Far below kValueBeyondLimit, so writing a 64 KiB value under this limit has to fail partway
// through the file.
constexpr rlim_t kSmallFileLimit = 4096;
constexpr qsizetype kValueBeyondLimit = 64 * 1024;

}  // namespace

// Each slot ending in _data builds a table whose rows run through the slot of the same name, which
// reads the columns with QFETCH.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsValues_data();
    void readsValues();
    void writesValues_data();
    void writesValues();
    void saveKeepsOtherProgramsBytes();
    void batchReachesDiskOnlyOnSave();
    void missingFileReadsEmptyAndIsCreated();
    void savePreservesPermissions_data();
    void savePreservesPermissions();
    void failedSaveLeavesOldFile_data();
    void failedSaveLeavesOldFile();
    void refusesToReplaceUnreadableFile();
    void settingsLocation_data();
    void settingsLocation();
};

// Rows give raw file bytes, a section and key to look up, and the expected value, with an empty
// optional meaning not found. Together they fix the lookup rules: names match without regard to
// case, blanks around names and right after the equals are layout while blanks ending a value
// belong to it, a CR belongs to the value unless it ends a line or the file, and only the first
// matching section and key count.
void TestIniFile::readsValues_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("value");
    using V = std::optional<QString>;
    QTest::newRow("plain") << QByteArray("[S]\nk=v\n") << "S"
                           << "k" << V("v");
    QTest::newRow("section in other case") << QByteArray("[tEsT]\nk=v") << "TEST"
                                           << "k" << V("v");
    QTest::newRow("key in other case") << QByteArray("[S]\nTextSIZE=10") << "s"
                                       << "textsize" << V("10");
    QTest::newRow("blanks around names and after the equals are layout, those at the end value")
        << QByteArray(" [ S ] \n\t Key \t=  v \n") << "S"
        << "Key" << V("v ");
    QTest::newRow("only blanks after the equals") << QByteArray("[S]\nk= \t\n") << "S"
                                                  << "k" << V("");
    QTest::newRow("byte-order mark before the section")
        << QByteArray("\xEF\xBB\xBF[Tesserindominoes]\r\nTop=44\r\n") << "Tesserindominoes"
        << "Top" << V("44");
    // Here k=1 stands before any section, so even after the mark it is not found in S.
    QTest::newRow("byte-order mark before a key") << QByteArray("\xEF\xBB\xBFk=1\n[S]\n") << "S"
                                                  << "k" << V();
    QTest::newRow("value after the first equals") << QByteArray("[S]\nk=a=b\n") << "S"
                                                  << "k" << V("a=b");
    QTest::newRow("CR LF is no part of the value") << QByteArray("[S]\r\nk=v\r\n") << "S"
                                                   << "k" << V("v");
    QTest::newRow("CR ending the file is not") << QByteArray("[S]\nk=v\r") << "S"
                                               << "k" << V("v");
    QTest::newRow("lone CR is") << QByteArray("[S]\nk=v\rw\n") << "S"
                                << "k" << V("v\rw");
    QTest::newRow("empty value is present") << QByteArray("[S]\nk=\n") << "S"
                                            << "k" << V("");
    QTest::newRow("backslashes as they are") << QByteArray("[S]\nk=C:\\dir\\\\x\\\n") << "S"
                                             << "k" << V("C:\\dir\\\\x\\");
    QTest::newRow("UTF-8") << QByteArray("[S]\nk=gr\xc3\xbc\xc3\x9f\n") << "S"
                           << "k" << V(u"grüß"_qs);
    QTest::newRow("first of two keys") << QByteArray("[S]\nk=1\nK=2\n") << "S"
                                       << "k" << V("1");
    // [S] has no k and the later [s] is not searched, so the result is empty rather than 3.
    QTest::newRow("first of two sections") << QByteArray("[S]\n[T]\nk=2\n[s]\nk=3\n") << "S"
                                           << "k" << V();
    QTest::newRow("missing key") << QByteArray("[S]\nj=1\n") << "S"
                                 << "k" << V();
    QTest::newRow("missing section") << QByteArray("[T]\nk=1\n") << "S"
                                     << "k" << V();
    QTest::newRow("key of the next section") << QByteArray("[S]\n[T]\nk=1\n") << "S"
                                             << "k" << V();
    QTest::newRow("key before any section") << QByteArray("k=1\n[S]\n") << "S"
                                            << "k" << V();
    QTest::newRow("comments are no keys") << QByteArray("[S]\n;k=1\n  #k=2\n") << "S"
                                          << "k" << V();
    QTest::newRow("line without equals") << QByteArray("[S]\nk\n") << "S"
                                         << "k" << V();
    QTest::newRow("prefix of a longer name") << QByteArray("[S]\nkey=1\n") << "S"
                                             << "k" << V();
}

void TestIniFile::readsValues()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, value);
    // Parses the bytes in memory without touching disk and compares the optional, so a key that is
    // present but empty stays distinct from a missing one.
    QCOMPARE(IniFile::parse(text).value(section, key), value);
}

// Rows give the text before, one setValue call and the exact bytes after, so any change outside
// the edited value shows up. An existing key keeps its spelling, indentation and the blanks around
// the equals, and only the old value is replaced. A new key goes right after the last key of its
// section, ahead of trailing blank and comment lines. A new section is appended after a blank
// line, adding one only if the file does not already end with one. New lines take the file's line
// end and keep a missing final line end missing.
void TestIniFile::writesValues_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("in place, spelling and blanks around the equals kept")
        << QByteArray("[s]\n  KEY = old \nz=1\n") << "S"
        << "key"
        << "new" << QByteArray("[s]\n  KEY = new\nz=1\n");
    QTest::newRow("in place, a hand-edited TOP = 44")
        << QByteArray("[Tesserindominoes]\nTOP = 44\n") << "Tesserindominoes"
        << "Top"
        << "3" << QByteArray("[Tesserindominoes]\nTOP = 3\n");
    QTest::newRow("in place, tab after the equals") << QByteArray("[S]\nk=\t1\n") << "S"
                                                    << "k"
                                                    << "2" << QByteArray("[S]\nk=\t2\n");
    QTest::newRow("in place after a byte-order mark, which stays") << QByteArray("\xEF\xBB\xBF[S]\r\nk=1\r\n") << "S"
                                                                   << "k"
                                                                   << "2" << QByteArray("\xEF\xBB\xBF[S]\r\nk=2\r\n");
    QTest::newRow("new section after a lone byte-order mark") << QByteArray("\xEF\xBB\xBF") << "S"
                                                              << "k"
                                                              << "v" << QByteArray("\xEF\xBB\xBF[S]\nk=v\n");
    QTest::newRow("in place, CR LF kept") << QByteArray("[S]\r\nk=1\r\n") << "S"
                                          << "k"
                                          << "22" << QByteArray("[S]\r\nk=22\r\n");
    QTest::newRow("in place, no final line end") << QByteArray("[S]\nk=1") << "S"
                                                 << "k"
                                                 << "2" << QByteArray("[S]\nk=2");
    QTest::newRow("empty value") << QByteArray("[S]\nk=1\n") << "S"
                                 << "k"
                                 << "" << QByteArray("[S]\nk=\n");
    QTest::newRow("new key after the last key, before blank lines")
        << QByteArray("[S]\na=1\n;note\nb=2\n\n\n[T]\n") << "S"
        << "c"
        << "3" << QByteArray("[S]\na=1\n;note\nb=2\nc=3\n\n\n[T]\n");
    QTest::newRow("new key, comment after the last key stays after it")
        << QByteArray("[S]\na=1\n; end of S\n") << "S"
        << "c"
        << "3" << QByteArray("[S]\na=1\nc=3\n; end of S\n");
    QTest::newRow("new key in a section without keys") << QByteArray("[S]\n\n[T]\n") << "S"
                                                       << "c"
                                                       << "3" << QByteArray("[S]\nc=3\n\n[T]\n");
    QTest::newRow("new key uses CR LF") << QByteArray("[S]\r\na=1\r\n[T]\r\n") << "S"
                                        << "c"
                                        << "3" << QByteArray("[S]\r\na=1\r\nc=3\r\n[T]\r\n");
    QTest::newRow("new key at the end, no final line end stays so") << QByteArray("[S]\r\na=1") << "S"
                                                                    << "c"
                                                                    << "3" << QByteArray("[S]\r\na=1\r\nc=3");
    // The trailing CR is completed to CR LF before c=3 is added, and the new last line again has
    // no line end.
    QTest::newRow("new key at the end, a CR cut short there is made whole") << QByteArray("[S]\na=1\r") << "S"
                                                                            << "c"
                                                                            << "3" << QByteArray("[S]\na=1\r\nc=3");
    QTest::newRow("new section after a blank line") << QByteArray("[T]\nx=1\n") << "S"
                                                    << "k"
                                                    << "v" << QByteArray("[T]\nx=1\n\n[S]\nk=v\n");
    QTest::newRow("new section, file already ends blank") << QByteArray("[T]\r\nx=1\r\n\r\n") << "S"
                                                          << "k"
                                                          << "v" << QByteArray("[T]\r\nx=1\r\n\r\n[S]\r\nk=v\r\n");
    QTest::newRow("new section, no final line end stays so") << QByteArray("[T]\nx=1") << "S"
                                                             << "k"
                                                             << "v" << QByteArray("[T]\nx=1\n\n[S]\nk=v");
    QTest::newRow("new section in an empty file") << QByteArray() << "S"
                                                  << "k"
                                                  << "v" << QByteArray("[S]\nk=v\n");
    // Each of CR LF, LF and a lone CR turns into one blank, so a value cannot start a new line:
    // a\r\nb\nc\rd is written as a b c d.
    QTest::newRow("line breaks in the value become blanks") << QByteArray("[S]\nk=1\n") << "S"
                                                            << "k"
                                                            << "a\r\nb\nc\rd" << QByteArray("[S]\nk=a b c d\n");
    // The k under [T] is ignored, so the new k lands in [S] even though [S] has no keys.
    QTest::newRow("a key of another section is not ours") << QByteArray("[T]\nk=1\n[S]\n") << "S"
                                                          << "k"
                                                          << "2" << QByteArray("[T]\nk=1\n[S]\nk=2\n");
}

void TestIniFile::writesValues()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniFile file = IniFile::parse(before);
    file.setValue(section, key, value);
    // text returns the whole edited file, so the comparison covers every byte and not just the new
    // value.
    QCOMPARE(file.text(), after);
}

// Splits a CR LF file written by another program around the two values to change, so the expected
// bytes are the same pieces with only the values swapped. Top keeps its tab, its blanks and the
// blank after the equals, Left is replaced in place, and the new Width follows Left with CR LF,
// ahead of the comment. The section is found though it is written in lower case, and the other
// sections, the comments and the line without an equals come back byte for byte.
void TestIniFile::saveKeepsOtherProgramsBytes()
{
    const QByteArray head =
        "; written by the lobby\r\n"
        "[Lobby]\r\n"
        "  Path = C:\\Games\\Lobby\\ \r\n"
        "#Last=\\\\server\\share\r\n"
        "odd line without equals\r\n"
        "\r\n"
        "[tesserindominoes]\r\n"
        "\t TOP  =";
    const QByteArray middle =
        "\r\n"
        "left=";
    const QByteArray tail =
        "\r\n"
        "; keep me\r\n"
        "\r\n"
        "[Other]\r\n"
        "top=7";
    QTemporaryDir dir;
    const QString path = dir.filePath("vorlanlobby.ini");
    QVERIFY(writeBytes(path, head + " 12" + middle + "4" + tail));

    IniFile file = IniFile::load(path);
    file.setValue(u"Tesserindominoes", u"Top", u"40");
    file.setValue(u"Tesserindominoes", u"Left", u"5");
    file.setValue(u"Tesserindominoes", u"Width", u"800");
    QVERIFY(file.save());

    // The old values 12 and 4 become 40 and 5; the blank before 12 survives as the blank before
    // 40.
    QCOMPARE(readBytes(path), head + " 40" + middle + "5\r\nWidth=800" + tail);
}

// Two setValue calls change only memory: the file keeps its old bytes until save writes both edits
// at once, with the new key j after k.
void TestIniFile::batchReachesDiskOnlyOnSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    const QByteArray before = "[S]\nk=1\n";
    QVERIFY(writeBytes(path, before));

    IniFile file = IniFile::load(path);
    file.setValue(u"S", u"k", u"2");
    file.setValue(u"S", u"j", u"3");
    QCOMPARE(readBytes(path), before);
    QVERIFY(file.save());
    QCOMPARE(readBytes(path), QByteArray("[S]\nk=2\nj=3\n"));
}

// A missing file loads as empty text with no values, and save then creates it with the edit.
void TestIniFile::missingFileReadsEmptyAndIsCreated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    IniFile file = IniFile::load(path);
    QCOMPARE(file.text(), QByteArray());
    QCOMPARE(file.value(u"S", u"k"), std::nullopt);

    file.setValue(u"S", u"k", u"v");
    QVERIFY(file.save());
    QCOMPARE(readBytes(path), QByteArray("[S]\nk=v\n"));
    // umask can only be read by setting it, so it is set to 0 and put back at once. The mask then
    // gives the mode a new file should get: with a mask of 022, 0666 & ~022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(permissionsOf(path), mode_t(0666 & ~mask));
    // Only new.ini may remain in the folder, so save leaves no temporary or backup file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"new.ini"});
}

// Three modes, one with the read bit for others but not for the group, and each must survive a
// save unchanged.
void TestIniFile::savePreservesPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private") << 0600;
    QTest::newRow("group reads") << 0640;
    QTest::newRow("others read, group not") << 0604;
}

void TestIniFile::savePreservesPermissions()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    QVERIFY(writeBytes(path, "[S]\nk=1\n"));
    // The mode is set with chmod after the file exists, so the umask does not cut it down.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);

    IniFile file = IniFile::load(path);
    file.setValue(u"S", u"k", u"2");
    QVERIFY(file.save());
    QCOMPARE(readBytes(path), QByteArray("[S]\nk=2\n"));
    QCOMPARE(permissionsOf(path), mode_t(mode));
}

// Two ways to make save fail: a size limit hit during the write, or a folder whose write
// permission is removed.
void TestIniFile::failedSaveLeavesOldFile_data()
{
    QTest::addColumn<bool>("diskFullMidway");
    QTest::newRow("disk full midway") << true;
    QTest::newRow("read-only folder") << false;
}

void TestIniFile::failedSaveLeavesOldFile()
{
    QFETCH(bool, diskFullMidway);
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    const QByteArray before = "; other\r\n[S]\r\nk=1\r\n";
    QVERIFY(writeBytes(path, before));
    IniFile file = IniFile::load(path);
    // A 64 KiB value makes the new text far exceed kSmallFileLimit.
    file.setValue(u"S", u"k", QString(kValueBeyondLimit, u'x'));

    bool saved = true;
    if (diskFullMidway) {
        // The limit object is scoped to this block, so only the save runs under it.
        const FileSizeLimit limit(kSmallFileLimit);
        saved = bool(file.save());
    } else {
        // Without write permission on the folder, the owner cannot create a file there.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // A user who can still write there would make the save succeed, so the row is skipped.
        if (!refusesNewFiles(dir.path()))
            QSKIP("this user writes into read-only folders");
        saved = bool(file.save());
        // Write permission is restored before the checks, so a failing check still lets
        // QTemporaryDir delete the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(!saved);
    QCOMPARE(readBytes(path), before);
    // The old bytes are intact, and no partial or temporary file is left beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"settings.ini"});
}

// A file that exists but cannot be read loads with no values. Saving over it would drop its
// contents, so save must fail and leave the bytes alone.
void TestIniFile::refusesToReplaceUnreadableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    const QByteArray before = "[Lobby]\nsecret=1\n";
    QVERIFY(writeBytes(path, before));
    // Only write permission is left, so the file can be opened for writing but not for reading.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user reads files without read permission");

    IniFile file = IniFile::load(path);
    QCOMPARE(file.value(u"Lobby", u"secret"), std::nullopt);
    file.setValue(u"S", u"k", u"v");
    QVERIFY(!file.save());
    // Read permission is given back so the old bytes can be checked and the folder removed.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readBytes(path), before);
}

// Rows name the folder passed as the executable's folder and say whether the settings file should
// sit there rather than in the config folder.
void TestIniFile::settingsLocation_data()
{
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<bool>("beside");
    QTest::newRow("writable folder") << "exe" << true;
    QTest::newRow("missing folder") << "gone" << false;
    QTest::newRow("read-only folder") << "locked" << false;
}

void TestIniFile::settingsLocation()
{
    QFETCH(QString, executableFolder);
    QFETCH(bool, beside);
    QTemporaryDir root;
    QDir(root.path()).mkdir("exe");
    QDir(root.path()).mkdir("locked");
    QFile::setPermissions(root.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    if (executableFolder == "locked" && !refusesNewFiles(root.filePath("locked")))
        QSKIP("this user writes into read-only folders");
    // XDG_CONFIG_HOME points at a nested folder that does not exist yet, so the final isDir check
    // shows that the chosen folder gets created.
    const QString configFolder = root.filePath("config/not/yet");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder));

    const QString path = shell::settingsFilePath(root.filePath(executableFolder));
    // The locked folder gets write permission back before the checks so the temporary root can be
    // removed.
    QFile::setPermissions(root.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString folder = beside ? root.filePath(executableFolder) : configFolder;
    QCOMPARE(path, QDir(folder).filePath("vorlanlobby.ini"));
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
