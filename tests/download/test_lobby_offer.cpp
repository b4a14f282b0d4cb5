/*
 * Drives download::LobbyOffer end to end against a local TestHttpServer and a temporary folder. It
 * checks the fixed geometry and texts, progress on the status labels, stopping, failures, closing,
 * and starting the lobby. Rig ties each window to its own server and folder and swaps closing the
 * game and message boxes for a counter and a list. A shell script stands in for both the installer
 * and the lobby and writes its arguments to a file beside itself. This lets the tests see which
 * program ran and with what.
 */
#include "download/lobby_offer.h"
#include "http_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Lets Reply and Scheme be used as QTest data columns, since addColumn needs a registered
// metatype.
Q_DECLARE_METATYPE(TestHttpServer::Reply)
Q_DECLARE_METATYPE(TestHttpServer::Scheme)

namespace {

// Upper bound for every QTRY wait; the waits return as soon as their condition holds, so this only
// limits how long a hung case takes to fail.
constexpr int kDeadlineMs = 30000;
// The name the window saves the download under in the program folder; it is also expected on
// infolabel2 and in "Downloading: vlbsetup.exe".
constexpr const char *kInstallerName = "vlbsetup.exe";
// Stands in for the installer and the lobby: records its arguments beside
// itself, with shell builtins only, as it may run with a bare PATH.
const QByteArray kRecordingScript = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n";
// Shown by Play with Others when no lobby program can be found; compared character for character
// with the message box text.
const QString kPlayWithOthersMessage =
    "Please close the game and open the Vorlan Lobby using the icon on your desktop "
    "or using the your Window's start-up menu.";

// The window pointed at a local server and a private folder, with the
// game's closing and message boxes recorded instead of carried out.
struct Rig {
    // An empty url means the server's own address; failuresStartNothing passes another url to test
    // a refused connection. The callbacks capture this, so they report into this Rig for the
    // window's whole life.
    explicit Rig(TestHttpServer::Reply reply, const QUrl &url = {},
                 TestHttpServer::Scheme scheme = TestHttpServer::Scheme::http)
        : server(std::move(reply), scheme)
    {
        window.setLobbyUrl((url.isEmpty() ? server.url() : url).toString());
        window.setProgramFolder(folder.path());
        window.setCloseGame([this] { ++closes; });
        window.setMessageBox([this](const QString &text) { messages << text; });
    }
    // Assumes the label exists; a wrong name gives a null pointer and a crash rather than a failed
    // check.
    QString text(const char *label) const { return window.findChild<QLabel *>(label)->text(); }
    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(name); }
    void click(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // The state expected after a download finishes, fails or is stopped: Download enabled, Stop
    // disabled.
    bool idleButtons() const { return button("getbutton")->isEnabled() && !button("abortbutton")->isEnabled(); }
    QString installer() const { return folder.filePath(kInstallerName); }

    // Members are built in this order and destroyed in reverse, so the window goes first, before
    // the server and folder it still points at.
    QTemporaryDir folder;
    TestHttpServer server;
    download::LobbyOffer window;
    // Counts calls to the close-game callback; 1 means the installer or lobby was started.
    int closes = 0;
    // Texts handed to the message box callback, oldest first.
    QStringList messages;
};

// Empty until the script has run, so QTRY comparisons keep polling until the file appears.
QString recordedArguments(const QString &program)
{
    QFile file(program + ".args");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Only the owner's execute bit is checked. The window sets it on a finished installer, and the
// tests check it stays unset after a stop or a failure.
bool executable(const QString &path) { return QFile::permissions(path) & QFile::ExeOwner; }

// Returns the path, or an empty string if the file could not be opened or was written short.
// Permissions are applied after the contents.
QString writeScript(const QString &path, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kRecordingScript) != kRecordingScript.size())
        return {};
    file.setPermissions(permissions);
    return path;
}

// With holdBody, the server sends the headers but keeps the body until sendBody is called. This
// lets the test see the labels between headers and body.
TestHttpServer::Reply heldScript()
{
    TestHttpServer::Reply reply = TestHttpServer::ok(kRecordingScript);
    reply.holdBody = true;
    return reply;
}

}  // namespace

class TestDownloadForm : public QObject {
    Q_OBJECT
private slots:
    void windowFrame();
    void layout_data();
    void layout();
    void idleAtStart();
    void downloadShowsProgressThenInstalls();
    void stopDuringSlowTransfer();
    void failuresStartNothing_data();
    void failuresStartNothing();
    void retryAfterFailureReplacesThePartFile();
    void playSoloHidesTheOffer();
    void closingTheOfferStopsItsDownload_data();
    void closingTheOfferStopsItsDownload();
    void playWithOthers_data();
    void playWithOthers();
};

// The window must be centred on the primary screen's free area; the 2-pixel allowance covers
// rounding when centring.
void TestDownloadForm::windowFrame()
{
    download::LobbyOffer window;
    QCOMPARE(window.windowTitle(), QString("Download The Vorlan Lobby"));
    QCOMPARE(window.objectName(), QString("Tdownload"));
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window.size(), QSize(724, 500));
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY((window.geometry().center() - middle).manhattanLength() <= 2);
}

// Rows with an invalid QRect skip the geometry check and compare only text. Panels are neither
// buttons nor labels, so their empty text is never compared.
void TestDownloadForm::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // within its panel; panels within the window
    QTest::addColumn<QString>("text");
    QTest::newRow("left panel") << "panel_download" << QRect(8, 6, 450, 487) << "";
    QTest::newRow("upper right panel") << "panel_solo" << QRect(460, 6, 257, 228) << "";
    QTest::newRow("lower right panel") << "panel_others" << QRect(460, 236, 257, 257) << "";
    QTest::newRow("picture") << "image_lobby" << QRect(28, 8, 400, 339) << "";
    QTest::newRow("download") << "getbutton" << QRect(13, 413, 428, 42) << "Download And Install The Vorlan Lobby Now";
    QTest::newRow("status") << "infolabel" << QRect(8, 434, 266, 17) << "";
    QTest::newRow("second status") << "infolabel3" << QRect(8, 452, 266, 22) << "";
    QTest::newRow("stop") << "abortbutton" << QRect(280, 455, 161, 25) << "Stop Download";
    QTest::newRow("solo") << "Button1" << QRect(45, 127, 172, 42) << "Play Solo Game";
    QTest::newRow("others") << "Button2" << QRect(45, 167, 172, 42) << "Play with Others";
    QTest::newRow("offer") << "label_offer" << QRect()
                           << "Download The Vorlan Lobby Now to play this  and other exciting games online with "
                              "other players!";
    QTest::newRow("solo text") << "label_solo" << QRect()
                               << "To proceed to the game without the ability to play against others click the "
                                  "button below.";
    QTest::newRow("firewall note")
        << "label_firewall" << QRect()
        << "Note: Even if you are playing offline, you will need to configure your FIREWALL to allow the game to "
           "access the internet components.";
    QTest::newRow("others text") << "label_others" << QRect()
                                 << "If you already have The Vorlan Lobby and you wish to play with others then "
                                    "click the button below to close this game and open The Vorlan Lobby.";
    QTest::newRow("closed notice") << "label_closed" << QRect() << "IS CLOSED";
}

void TestDownloadForm::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    download::LobbyOffer window;
    const QWidget *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    // A default QRect is invalid, which is how the text-only rows skip this.
    if (place.isValid())
        QCOMPARE(widget->geometry(), place);
    // Only buttons and labels have their text checked; other widgets ignore the text column.
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        QCOMPARE(button->text(), text);
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        QCOMPARE(label->text(), text);
}

// Before any click the window is idle, both status labels are empty, infolabel2 is hidden and the
// closed notice is red.
void TestDownloadForm::idleAtStart()
{
    Rig rig(TestHttpServer::ok(kRecordingScript));
    QVERIFY(rig.idleButtons());
    QVERIFY(rig.text("infolabel").isEmpty());
    QVERIFY(rig.text("infolabel3").isEmpty());
    QVERIFY(rig.window.findChild<QLabel *>("infolabel2")->isHidden());
    QCOMPARE(rig.window.findChild<QLabel *>("label_closed")->palette().color(QPalette::WindowText), QColor(Qt::red));
    rig.window.show();  // the picture is decoded when the window first shows
    const QPixmap picture = rig.window.findChild<QLabel *>("image_lobby")->pixmap();
    // The decoded picture is 800×678; at a ratio of 2 that is 400×339, the same size as
    // image_lobby's geometry.
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(400, 339));
    QCOMPARE(picture.devicePixelRatio(), 2.0);  // sharp on a display at twice the scale
}

void TestDownloadForm::downloadShowsProgressThenInstalls()
{
    Rig rig(heldScript());
    rig.click("getbutton");
    // Set straight after the click, before the server has answered.
    QCOMPARE(rig.text("infolabel"), QString("Loading"));
    QVERIFY(!rig.button("getbutton")->isEnabled());
    QVERIFY(rig.button("abortbutton")->isEnabled());
    // A dot for each of the four header lines, and the body announced.
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel"), QString("Loading...."), kDeadlineMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel3"), QString("Downloading: vlbsetup.exe"), kDeadlineMs);
    // infolabel2 holds the file name even though it stays hidden.
    QCOMPARE(rig.text("infolabel2"), QString(kInstallerName));

    // Sends the first 10 body bytes; the label counts what has arrived so far.
    rig.server.sendBody(10);
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel"), QString("10 bytes"), kDeadlineMs);
    QCOMPARE(rig.closes, 0);
    rig.server.sendBody();
    // The game is closed once the installer has been started.
    QTRY_COMPARE_WITH_TIMEOUT(rig.closes, 1, kDeadlineMs);
    // The final count equals the whole body, the script's length.
    QCOMPARE(rig.text("infolabel"), QString("Received %1 bytes").arg(kRecordingScript.size()));
    QCOMPARE(rig.text("infolabel3"), QString("Installing"));
    QVERIFY(rig.idleButtons());
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(executable(rig.installer()));
    // printf writes each argument on its own line, so three arguments give three lines.
    QTRY_COMPARE_WITH_TIMEOUT(recordedArguments(rig.installer()), QString("/SP-\n/silent\n/noicons\n"), kDeadlineMs);
}

void TestDownloadForm::stopDuringSlowTransfer()
{
    // About a megabyte sent 1000 bytes at a time, so the transfer lasts long enough to press Stop
    // part-way.
    TestHttpServer::Reply slow = TestHttpServer::ok(kRecordingScript + QByteArray(1000000, '#'));
    slow.pieceSize = 1000;
    Rig rig(slow);
    rig.click("getbutton");
    QTRY_VERIFY_WITH_TIMEOUT(rig.text("infolabel").endsWith(" bytes"), kDeadlineMs);
    rig.click("abortbutton");
    // Straight after Stop, the labels show the abort texts at once.
    QCOMPARE(rig.text("infolabel"), QString("Download has been aborted."));
    QCOMPARE(rig.text("infolabel3"), QString("Download Aborted"));
    // Once the transfer has actually ended, infolabel changes to the same text as infolabel3.
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel"), QString("Download Aborted"), kDeadlineMs);
    QCOMPARE(rig.text("infolabel3"), QString("Download Aborted"));
    QVERIFY(rig.idleButtons());
    QCOMPARE(rig.closes, 0);
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(QFile::exists(rig.installer()));  // the part received stays behind
    QVERIFY(!executable(rig.installer()));
}

void TestDownloadForm::failuresStartNothing_data()
{
    using Scheme = TestHttpServer::Scheme;
    // Each row gives the server reply, scheme, whether the url is reachable, how the folder is
    // spoiled, and the text infolabel must end on.
    QTest::addColumn<TestHttpServer::Reply>("reply");
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("folder");  // "" writable, "missing", or "full": the file is a full device
    QTest::addColumn<QString>("shows");
    const TestHttpServer::Reply ok = TestHttpServer::ok(kRecordingScript);
    // The full body is sent, so only the status line makes this fail.
    QTest::newRow("not found") << TestHttpServer::Reply{TestHttpServer::head("404 Not Found", kRecordingScript.size()),
                                                        kRecordingScript}
                               << Scheme::http << true << ""
                               << "Download Aborted: HTTP status 404";
    QTest::newRow("unreachable") << ok << Scheme::http << false << ""
                                 << "Download Aborted: connection refused";
    // The server uses a certificate that the window's TLS checks do not accept.
    QTest::newRow("certificate nobody vouches for") << ok << Scheme::untrusted << true << ""
                                                    << "Download Aborted: certificate not trusted";
    TestHttpServer::Reply cut = TestHttpServer::ok(kRecordingScript + QByteArray(1000, '#'));
    cut.cutAfter = kRecordingScript.size();  // the whole script, but not all that was announced
    QTest::newRow("cut mid-body") << cut << Scheme::http << true << ""
                                  << "Download Aborted: connection lost";
    QTest::newRow("folder cannot be written") << ok << Scheme::http << true << "missing"
                                              << "Download Aborted: cannot write the file";
    // The disk-full row exists only where /dev/full does, which in practice means Linux.
    if (QFileInfo::exists("/dev/full"))
        QTest::newRow("disk full") << ok << Scheme::http << true << "full"
                                   << "Download Aborted: disk full";
}

void TestDownloadForm::failuresStartNothing()
{
    QFETCH(TestHttpServer::Reply, reply);
    QFETCH(TestHttpServer::Scheme, scheme);
    QFETCH(bool, reachable);
    QFETCH(QString, folder);
    QFETCH(QString, shows);
    // An unreachable row swaps the server url for one that refuses connections.
    Rig rig(reply, reachable ? QUrl() : unreachableUrl(), scheme);
    if (folder == "missing")
        rig.window.setProgramFolder(rig.folder.filePath("missing"));
    if (folder == "full")
        QVERIFY(QFile::link("/dev/full", rig.installer()));
    rig.click("getbutton");
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel"), shows, kDeadlineMs);
    QVERIFY(rig.idleButtons());
    // Whatever failed, the installer must never reach the Installing stage.
    QVERIFY(rig.text("infolabel3") != "Installing");
    QCOMPARE(rig.closes, 0);
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(!executable(rig.installer()));
    // No .args file means the script never ran.
    QVERIFY(!QFile::exists(rig.installer() + ".args"));
}

void TestDownloadForm::retryAfterFailureReplacesThePartFile()
{
    // 5000 bytes are announced but only 4000 are sent, leaving a 4000-byte part file.
    TestHttpServer::Reply cut = TestHttpServer::ok(QByteArray(5000, '#'));
    cut.cutAfter = 4000;
    Rig rig(cut);
    rig.click("getbutton");
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel"), QString("Download Aborted: connection lost"), kDeadlineMs);
    QCOMPARE(QFileInfo(rig.installer()).size(), qint64(4000));

    // A second server with the whole script. The first server stays up but is no longer asked.
    TestHttpServer whole(TestHttpServer::ok(kRecordingScript));
    rig.window.setLobbyUrl(whole.url().toString());
    rig.click("getbutton");
    QTRY_COMPARE_WITH_TIMEOUT(rig.closes, 1, kDeadlineMs);
    QCOMPARE(rig.text("infolabel"), QString("Received %1 bytes").arg(kRecordingScript.size()));
    QFile installer(rig.installer());
    QVERIFY(installer.open(QIODevice::ReadOnly));
    // The script is far shorter than 4000 bytes, so equal contents show the old part was
    // truncated, not kept or appended to.
    QCOMPARE(installer.readAll(), kRecordingScript);
}

// Play Solo only hides the offer; the game goes on, so nothing is closed.
void TestDownloadForm::playSoloHidesTheOffer()
{
    Rig rig(TestHttpServer::ok(kRecordingScript));
    rig.window.show();
    // Waits for exposure so that the isVisible check after the click means something.
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    rig.click("Button1");
    QVERIFY(!rig.window.isVisible());
    QCOMPARE(rig.closes, 0);
}

void TestDownloadForm::closingTheOfferStopsItsDownload_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Play Solo Game") << "Button1";
    QTest::newRow("close button") << "close";
    QTest::newRow("Escape") << "Escape";
}

// Closed, the offer takes its download with it: nothing is installed and the
// game goes on, as after Stop.
void TestDownloadForm::closingTheOfferStopsItsDownload()
{
    QFETCH(QString, how);
    TestHttpServer::Reply slow = TestHttpServer::ok(kRecordingScript + QByteArray(1000000, '#'));
    slow.pieceSize = 1000;
    Rig rig(slow);
    rig.window.show();
    rig.window.activateWindow();
    // The window must be active for the Escape key click to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.click("getbutton");
    QTRY_VERIFY_WITH_TIMEOUT(rig.text("infolabel").endsWith(" bytes"), kDeadlineMs);
    if (how == "Button1")
        rig.click("Button1");
    else if (how == "close")
        QVERIFY(rig.window.close());
    else
        QTest::keyClick(&rig.window, Qt::Key_Escape);
    // Each of the three ways hides the window at once; the abort follows asynchronously.
    QVERIFY(!rig.window.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(rig.text("infolabel"), QString("Download Aborted"), kDeadlineMs);
    QCOMPARE(rig.text("infolabel3"), QString("Download Aborted"));
    QVERIFY(rig.idleButtons());
    QCOMPARE(rig.closes, 0);
    QVERIFY(rig.messages.isEmpty());
    QVERIFY(!executable(rig.installer()));
    // The server saw the request, so the download had started before the window closed.
    QVERIFY(rig.server.request().startsWith("GET "));  // it had truly begun
}

void TestDownloadForm::playWithOthers_data()
{
    // Each row sets the configured lobby file, whether PATH holds a vorlanlobby, and the message
    // expected (empty when the lobby starts).
    QTest::addColumn<QString>("configured");  // file name in the folder, or empty
    QTest::addColumn<bool>("onPath");         // a vorlanlobby in a folder on PATH
    QTest::addColumn<QString>("message");     // empty: the lobby starts and the game closes
    QTest::newRow("configured path") << "lobby" << false << "";
    QTest::newRow("on PATH") << "" << true << "";
    // The configured file does not exist, so the lookup falls back to PATH.
    QTest::newRow("configured path missing, PATH has it") << "gone" << true << "";
    QTest::newRow("nowhere") << "" << false << kPlayWithOthersMessage;
    // The file exists but lacks the execute bit, so starting it fails and the error message is
    // shown.
    QTest::newRow("cannot start") << "not-a-program" << false << "An Error has Occurred.";
}

void TestDownloadForm::playWithOthers()
{
    QFETCH(QString, configured);
    QFETCH(bool, onPath);
    QFETCH(QString, message);
    Rig rig(TestHttpServer::ok(kRecordingScript));
    const QFile::Permissions runnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QVERIFY(!writeScript(rig.folder.filePath("lobby"), runnable).isEmpty());
    QVERIFY(!writeScript(rig.folder.filePath("not-a-program"), QFile::ReadOwner | QFile::WriteOwner).isEmpty());
    QDir(rig.folder.path()).mkdir("bin");
    QVERIFY(!writeScript(rig.folder.filePath("bin/vorlanlobby"), runnable).isEmpty());
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the test's bin folder, or a folder that does not exist, so no system program
    // can be found. It is restored right after the click, before any check can return early.
    qputenv("PATH", rig.folder.filePath(onPath ? "bin" : "nothing").toUtf8());
    if (!configured.isEmpty())
        rig.window.setLobbyPath(rig.folder.filePath(configured));
    rig.click("Button2");
    qputenv("PATH", path);

    if (!message.isEmpty()) {
        QCOMPARE(rig.messages, QStringList{message});
        QCOMPARE(rig.closes, 0);
        return;
    }
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(rig.closes, 1);
    // Only the "lobby" row starts the configured file; the PATH rows start bin/vorlanlobby.
    const QString started = rig.folder.filePath(configured == "lobby" ? "lobby" : "bin/vorlanlobby");
    // Started without arguments: printf prints its format once, an empty line.
    QTRY_COMPARE_WITH_TIMEOUT(recordedArguments(started), QString("\n"), kDeadlineMs);
}

// The widgets need a full QApplication, not the GUI-less main the other tests use.
QTEST_MAIN(TestDownloadForm)
#include "test_lobby_offer.moc"
