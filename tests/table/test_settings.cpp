// The settings file as the player window uses it: loaded at the own login,
// written at option changes, game starts and closing.
#include "files/save_failures.h"
#include "shell/colour_text.h"
#include "shell/game_start_dialog.h"
#include "shell/ini_file.h"
#include "shell/player_settings.h"
#include "shell/up_down.h"
#include "tests/table/harness.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// A window with its settings on a private file and a game-start dialog,
// shown, since bounds include the frame only a shown window has.
struct Fixture {
    // Declared before settings so the directory exists when the settings path is built from it;
    // members are built in declaration order.
    QTemporaryDir dir;
    shell::PlayerSettings settings;
    shell::GameStartDialog gamestart;
    // Declared last so it is destroyed first, before the settings and dialog whose addresses the
    // window holds.
    Harness h;

    // A file of its own unless a path is given that outlives the fixture.
    explicit Fixture(const QByteArray &stored = {}, const QString &path = {})
        : settings(path.isEmpty() ? dir.filePath("vorlanlobby.ini") : path)
    {
        // A default-built array writes no file; any non-null array, even an empty one, creates the
        // file with those bytes.
        if (!stored.isNull())
            writeFile(stored);
        // Only the game-start dialog and the about box are given; the other companions stay null.
        h.w->setCompanions(&gamestart, nullptr, nullptr, nullptr, &h.about, nullptr);
        h.w->setPlayerSettings(&settings);
        gamestart.setSettings(&settings);
        h.w->show();
        // qFatal ends the whole run, since every test relies on a shown window and its frame.
        if (!QTest::qWaitForWindowExposed(h.w.get()))
            qFatal("window not shown");
    }

    void writeFile(const QByteArray &text) const
    {
        QFile file(settings.path());
        // A short write counts as a failure too.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the settings file");
    }
    QByteArray fileBytes() const
    {
        QFile file(settings.path());
        // A file that cannot be opened reads as empty bytes, so an absent file compares equal to
        // an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::optional<QString> value(QStringView key) const
    {
        // Reads only the preferences section, fresh from disk; std::nullopt when the key is
        // absent.
        return shell::IniFile::load(settings.path()).value(shell::kPreferencesSection, key);
    }
    QAction *action(const QString &name) const { return h.get<QAction>(name); }
    // The name of the checked item among some, or "none".
    QString checkedOf(const QStringList &names) const
    {
        for (const QString &name : names)
            if (action(name)->isChecked())
                return name;
        return "none";
    }
    // frameGeometry includes the frame, which is why the fixture shows the window.
    QRect bounds() const { return h.w->frameGeometry(); }
};

// Gives "x,y,w,h"; for example, QRect(20, 10, 795, 580) becomes "20,10,795,580", the form the
// bounds row expects.
QString rectText(const QRect &r) { return QString("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// What a loaded key shows in the window, by probe name.
QString probe(const Fixture &f, const QString &what)
{
    shell::ChatArea &chat = *f.h.w->chat();
    // The probes capture f and chat by reference and are built on each call; at() throws
    // std::out_of_range for an unlisted name, so a misspelled probe in a row fails loudly.
    const std::map<QString, std::function<QString()>> probes{
        {"textsize",
         [&] {
             // The size followed by the checked menu item, for example "12 N12"; a size off the
             // menu gives "9 none".
             return QString("%1 %2").arg(chat.textSize()).arg(f.checkedOf({"N8", "N10", "N12", "N14"}));
         }},
        {"bounds", [&] { return rectText(f.bounds()); }},
        {"textcolor",
         [&] {
             // The chat colour and the entry's text colour are both written as text, so one row
             // shows that the entry follows the loaded colour.
             const QColor entry = chat.mychat()->palette().color(QPalette::Text);
             return QString::fromStdString(shell::colourtext::toText(chat.textColour())) + " "
                    + QString::fromStdString(shell::colourtext::toText(shell::colourtext::fromQColor(entry)));
         }},
        {"actioncolor", [&] { return QString::fromStdString(shell::colourtext::toText(chat.actionColour())); }},
        {"playtoscore", [&] { return f.gamestart.playToScoreEdit()->text(); }},
        {"botspeed",
         [&] {
             return QString("%1 %2").arg(f.h.w->botSpeed()).arg(f.checkedOf({"Slow1", "Normal1", "Fast1"}));
         }},
        {"botlevel",
         [&] {
             // The level is cast to int so arg prints a number.
             return QString("%1 %2").arg(int(f.h.w->botLevel())).arg(f.checkedOf({"PlaysClassic1", "PlaysExpert1"}));
         }},
        {"turnsound",
         [&] {
             return QString("%1 %2").arg(f.h.w->turnSound()).arg(f.checkedOf({"Classic1", "New1"}));
         }},
        {"phrases",
         [&] {
             // Phrases 1, 3 and 4 joined by '|', so one row covers a changed phrase, an empty one
             // and an untouched one.
             return QStringList{chat.phrase(1), chat.phrase(3), chat.phrase(4)}.join('|');
         }},
        {"sounds",
         [&] {
             // The two switches print as 1 or 0.
             return QString("%1 %2")
                 .arg(f.action("PlaySounds1")->isChecked())
                 .arg(f.action("PlayerPhraseSounds1")->isChecked());
         }},
    };
    return probes.at(what)();
}

// Marks the first run as done so logins skip the quick instructions; rows append their keys after
// it, inside the same section.
const QByteArray kSeen = "[Tesserindominoes]\nFirsttime=no\n";

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void loginAppliesTheStoredValues_data();
    void loginAppliesTheStoredValues();
    void firstLoginShowsQuickInstructionsOnce();
    void closing_data();
    void closing();
    void closingTooWideStoresFifteenPixelsLess();
    void clientAreaNeverSmallerThanTheBoard();
    void optionChangesWriteTheFile_data();
    void optionChangesWriteTheFile();
    void colourDialogs_data();
    void colourDialogs();
    void gameStartStoresTheScoreForTheNextLogin();
    void resetScreenLocation();
    void savesKeepTheFilesLayout_data();
    void savesKeepTheFilesLayout();
    void beforeTheLoginChangesHoldForTheRunOnly();
    void failedSaveSaidOnceInTheChat();
};

void TestSettings::loginAppliesTheStoredValues_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text size of the menu") << QByteArray("Textsize=12") << "textsize"
                                           << "12 N12";
    QTest::newRow("text size off the menu") << QByteArray("Textsize=9") << "textsize"
                                            << "9 none";
    QTest::newRow("bounds in one") << QByteArray("Left=20\nTop=10\nWidth=795\nHeight=580") << "bounds"
                                   << "20,10,795,580";
    QTest::newRow("text colour, entry too") << QByteArray("Textcolor=clred") << "textcolor"
                                            << "clRed clRed";
    QTest::newRow("action colour") << QByteArray("Actioncolor=$00123456") << "actioncolor"
                                   << "$00123456";
    QTest::newRow("play-to score") << QByteArray("Playtoscore=150") << "playtoscore"
                                   << "150";
    QTest::newRow("play-to score missing") << QByteArray() << "playtoscore"
                                           << "100";
    QTest::newRow("play-to score no number keeps the arrows") << QByteArray("Playtoscore=lots") << "playtoscore"
                                                              << "70";
    QTest::newRow("bot speed fast") << QByteArray("Botspeed=500") << "botspeed"
                                    << "500 Fast1";
    QTest::newRow("bot speed slow") << QByteArray("Botspeed=2000") << "botspeed"
                                    << "2000 Slow1";
    QTest::newRow("bot speed other is normal") << QByteArray("Botspeed=750") << "botspeed"
                                               << "1000 Normal1";
    QTest::newRow("zizo plays expert") << QByteArray("Botlevel=1") << "botlevel"
                                       << "1 PlaysExpert1";
    QTest::newRow("zizo plays other is classic") << QByteArray("Botlevel=7") << "botlevel"
                                                 << "0 PlaysClassic1";
    QTest::newRow("turn sound new") << QByteArray("Turnsound=1") << "turnsound"
                                    << "1 New1";
    QTest::newRow("turn sound other is classic") << QByteArray("Turnsound=2") << "turnsound"
                                                 << "0 Classic1";
    QTest::newRow("phrases, empty keeps the default") << QByteArray("Phrase3=Hi there\nPhrase4=") << "phrases"
                                                      << "Way To Go!|Hi there|Excellent!";
    QTest::newRow("sound switches, exact words") << QByteArray("Playsounds=false\nPlayerphrasesounds=FALSE") << "sounds"
                                                 << "0 1";
}

void TestSettings::loginAppliesTheStoredValues()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, probe);
    QFETCH(QString, shown);
    // The row's keys follow kSeen with a closing newline so they land in its section.
    Fixture f(kSeen + keys + "\n");
    // Setting 70 before login lets the rows tell a loaded 150, the 100 used when the key is
    // absent, and an unreadable value that keeps the 70.
    f.gamestart.setPlayToScore(70);
    // Untouched until the own arrival is announced.
    f.h.feed(wire::build(wire::msg::to_window::SlotGiven{1}));
    // SlotGiven alone loads nothing; the stored values wait for the own seat's arrival.
    QCOMPARE(f.h.w->chat()->textSize(), shell::kDefaultTextSize);
    f.h.feed(wire::build(wire::msg::to_window::PlayerArrived{1, "Ann"}));
    // The leading :: reaches the free function, which the local QString named probe hides.
    QCOMPARE(::probe(f, probe), shown);
}

void TestSettings::firstLoginShowsQuickInstructionsOnce()
{
    QTemporaryDir shared;
    const QString path = shared.filePath("vorlanlobby.ini");
    // Both runs share one path: the first starts with no file, shows the instructions once and
    // writes Firsttime=no; the second reads that and shows nothing.
    for (int run = 1; run <= 2; ++run) {
        Fixture f({}, path);
        QSignalSpy shown(f.action("QuickInstructions1"), &QAction::triggered);
        f.h.login(1);
        QCOMPARE(shown.size(), run == 1 ? 1 : 0);
        QCOMPARE(shell::IniFile::load(path).value(shell::kPreferencesSection, u"Firsttime"), QString("no"));
    }
}

void TestSettings::closing_data()
{
    // Before a login nothing is written, even after a move; after a login, closing writes only if
    // the window was moved.
    QTest::addColumn<bool>("login");
    QTest::addColumn<QPoint>("moveTo");   // null: not moved
    QTest::addColumn<QString>("stored");  // Left,Top after closing; empty: file untouched
    QTest::newRow("never logged in") << false << QPoint(40, 30) << "";
    QTest::newRow("not moved") << true << QPoint() << "";
    QTest::newRow("moved") << true << QPoint(40, 30) << "40,30";
}

void TestSettings::closing()
{
    QFETCH(bool, login);
    QFETCH(QPoint, moveTo);
    QFETCH(QString, stored);
    // The [Other] section checks that a save keeps another section's keys.
    Fixture f(kSeen + "[Other]\nmine=1\n");
    if (login)
        f.h.login(1);
    // The bytes are taken after the login so only what closing does is compared.
    const QByteArray before = f.fileBytes();
    if (!moveTo.isNull()) {
        f.h.w->move(moveTo);
        // The window system applies moves asynchronously, so the position is polled for up to 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(f.bounds().topLeft(), moveTo, 5000);
    }
    f.h.w->close();
    if (stored.isEmpty()) {
        QCOMPARE(f.fileBytes(), before);
        return;
    }
    // value_or("") turns an absent key into an empty part rather than a failed optional compare.
    QCOMPARE(f.value(u"Left").value_or("") + "," + f.value(u"Top").value_or(""), stored);
    QCOMPARE(shell::IniFile::load(f.settings.path()).value(u"Other", u"mine"), QString("1"));
}

void TestSettings::closingTooWideStoresFifteenPixelsLess()
{
    Fixture f(kSeen);
    f.h.login(1);
    const QRect work = f.h.w->screen()->availableGeometry();
    // The window is made 40 px wider than the work area; once its frame is over 15 px wider, the
    // stored Width is that frame width less 15, so a frame of 1965 stores 1950.
    f.h.w->resize(work.width() + 40, 600);
    QTRY_VERIFY_WITH_TIMEOUT(f.bounds().width() > work.width() + 15, 5000);
    const int width = f.bounds().width();
    f.h.w->close();
    QCOMPARE(f.value(u"Width"), QString::number(width - 15));
}

void TestSettings::clientAreaNeverSmallerThanTheBoard()
{
    // The stored 100 by 100 is smaller than the board, which must still measure at least 781 by
    // 525, both after loading and after a later resize to 300 by 200.
    Fixture f(kSeen + "Width=100\nHeight=100\n");
    f.h.login(1);
    QWidget *board = f.h.get("panel_board");
    QVERIFY(board->width() >= 781);
    QVERIFY(board->height() >= 525);
    f.h.w->resize(300, 200);
    QVERIFY(board->width() >= 781);
    QVERIFY(board->height() >= 525);
}

void TestSettings::optionChangesWriteTheFile_data()
{
    // Each row names a menu item, the key it writes, and the value expected after it is triggered.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Play Sounds") << "PlaySounds1"
                                 << "Playsounds"
                                 << "false";
    QTest::newRow("Play Chatter Sounds") << "PlayerPhraseSounds1"
                                         << "Playerphrasesounds"
                                         << "false";
    QTest::newRow("Turn Sound") << "New1"
                                << "Turnsound"
                                << "1";
    QTest::newRow("Bot Speed") << "Slow1"
                               << "Botspeed"
                               << "2000";
    QTest::newRow("Zizo Plays") << "PlaysExpert1"
                                << "Botlevel"
                                << "1";
    QTest::newRow("Text Size") << "N14"
                               << "Textsize"
                               << "14";
}

void TestSettings::optionChangesWriteTheFile()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(QString, value);
    Fixture f(kSeen + "[Other]\nmine=1\n");
    f.h.login(1);
    // kSeen holds none of these keys and the login alone writes none, so the key appears only
    // through the trigger.
    QCOMPARE(f.value(key), std::nullopt);
    f.action(item)->trigger();
    QCOMPARE(f.value(key), value);
    // Every value is written, and the other program's section stays.
    QCOMPARE(f.value(u"Left"), QString::number(f.bounds().left()));
    QCOMPARE(shell::IniFile::load(f.settings.path()).value(u"Other", u"mine"), QString("1"));
}

void TestSettings::colourDialogs_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("saved");
    // Confirming Text Color saves, cancelling it leaves the file alone, and cancelling Action
    // Color still writes the file.
    QTest::newRow("Text Color confirmed") << "TextColor1" << true << true;
    QTest::newRow("Text Color cancelled") << "TextColor1" << false << false;
    QTest::newRow("Action Color cancelled") << "ActionColor1" << false << true;
}

void TestSettings::colourDialogs()
{
    QFETCH(QString, item);
    QFETCH(bool, confirm);
    QFETCH(bool, saved);
    Fixture f(kSeen);
    f.h.login(1);
    const QByteArray before = f.fileBytes();
    // The dialog is modal: answer it from the event loop it runs.
    bool answered = false;
    // singleShot(0) runs inside the event loop the modal dialog starts from trigger; a failing
    // QVERIFY only returns from this lambda, which is why answered is checked afterwards.
    QTimer::singleShot(0, [&] {
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        confirm ? dialog->accept() : dialog->reject();
        answered = true;
    });
    f.action(item)->trigger();
    QVERIFY(answered);
    QCOMPARE(f.fileBytes() != before, saved);
    if (saved)
        QVERIFY(f.value(u"Actioncolor").has_value());
}

void TestSettings::gameStartStoresTheScoreForTheNextLogin()
{
    QTemporaryDir shared;
    const QString path = shared.filePath("vorlanlobby.ini");
    {
        Fixture f(kSeen, path);
        f.h.login(1);
        f.gamestart.setPlayToScore(150);
        f.gamestart.requestStart();
        QCOMPARE(f.h.sent, std::vector<std::string>{"CMD_startgame+You+150+\xFF"});
    }
    // With no stored bytes, the second fixture reads what the first one left behind.
    Fixture next({}, path);
    next.h.login(1);
    QCOMPARE(next.gamestart.playToScore(), 150);
}

void TestSettings::resetScreenLocation()
{
    Fixture f(kSeen);
    f.h.login(1);
    // The window is moved away first so the reset has a visible effect; the reset target frame is
    // QRect(3, 3, 790, 572).
    f.h.w->setGeometry(50, 60, 800, 560);
    const QByteArray before = f.fileBytes();
    f.action("ResetScreenLocation1")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(f.bounds(), QRect(3, 3, 790, 572), 5000);
    QCOMPARE(f.fileBytes(), before);  // saved at closing, not now
}

// A save after Reset Screen Location and closing: every key of the window
// is written, the file's own layout stays.
void TestSettings::savesKeepTheFilesLayout_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("after");
    // These keys are added after those already in the file, with CRLF endings; Top is not among
    // them because the file's own Top line is updated where it stands, keeping its spelling and
    // spacing.
    const QByteArray written =
        "Textsize=8\r\nLeft=3\r\nWidth=790\r\nHeight=572\r\nTextcolor=clBlack\r\n"
        "Actioncolor=clBlack\r\nPlaytoscore=100\r\nBotspeed=1000\r\nBotlevel=0\r\nTurnsound=0\r\n"
        "Playerphrasesounds=true\r\nPlaysounds=true\r\n";
    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("TOP = 44 stays TOP = 3") << QByteArray("[Tesserindominoes]\r\nFirsttime=no\r\nTOP = 44\r\n")
                                            << "[Tesserindominoes]\r\nFirsttime=no\r\nTOP = 3\r\n" + written;
    // The [Lobby] section has its own Top=1, which must stay; only the first section's Top becomes
    // 3, and the new keys go before [Lobby].
    QTest::newRow("byte-order mark kept, our section found")
        << bom + "[Tesserindominoes]\r\nFirsttime=no\r\nTop=44\r\n[Lobby]\r\nTop=1\r\n"
        << bom + "[Tesserindominoes]\r\nFirsttime=no\r\nTop=3\r\n" + written + "[Lobby]\r\nTop=1\r\n";
}

void TestSettings::savesKeepTheFilesLayout()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, after);
    Fixture f(stored);
    f.h.login(1);
    // A top of 44 shows that a stored "TOP = 44" was read despite its case and spacing.
    QCOMPARE(f.bounds().top(), 44);
    f.action("ResetScreenLocation1")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(f.bounds(), QRect(3, 3, 790, 572), 5000);
    f.h.w->close();
    QCOMPARE(f.fileBytes(), after);
}

// The host could not be reached: no login, so the stored values were never
// loaded and must not give way to the defaults the window shows.
void TestSettings::beforeTheLoginChangesHoldForTheRunOnly()
{
    Fixture f(kSeen + "Botspeed=500\nPhrase1=Howdy\n[Other]\nmine=1\n");
    const QByteArray before = f.fileBytes();
    // These options, the score, the phrases and the move below all happen before any login.
    for (const char *item : {"Slow1", "PlaySounds1", "New1", "N14"})
        f.action(item)->trigger();
    f.gamestart.setPlayToScore(150);
    f.gamestart.requestStart();
    shell::Phrases phrases;
    phrases.fill("Hi");
    f.settings.savePhrases(phrases);
    f.h.w->move(40, 30);
    QTRY_COMPARE_WITH_TIMEOUT(f.bounds().topLeft(), QPoint(40, 30), 5000);
    f.h.w->close();
    // The file is unchanged byte for byte.
    QCOMPARE(f.fileBytes(), before);
    // The changes still apply to the running window: speed 2000 with Slow1, sounds off.
    QCOMPARE(probe(f, "botspeed"), QString("2000 Slow1"));
    QCOMPARE(probe(f, "sounds"), QString("0 1"));
}

void TestSettings::failedSaveSaidOnceInTheChat()
{
    QTemporaryDir shared;
    const QString path = shared.filePath("vorlanlobby.ini");
    // mkpath makes a directory at the settings path, so every save to it fails.
    QVERIFY(QDir().mkpath(path));  // a folder where the file should be
    Fixture f({}, path);
    // Save failures go to the chat in the notice colour; the first-run login, Slow1 and N14 each
    // save, yet the line must appear only once.
    files::SaveFailures failures([&](const QString &line) { f.h.w->addlinetochat(line, shell::kNoticeColour); });
    f.settings.onSaveFailed([&](const QString &file, const QString &reason) { failures.failed(file, reason); });
    f.h.login(1);  // a first run: the marker is saved at once
    f.action("Slow1")->trigger();
    f.action("N14")->trigger();
    const QString line = "Could not save " + path + ": a folder is in the way.";
    QCOMPARE(f.h.chatText().count(line), 1);
    // Walks the chat blocks to the failure line and checks its first fragment's colour.
    QTextBlock block = f.h.w->chat()->mainchat()->document()->begin();
    while (block.isValid() && !block.text().contains(line))
        block = block.next();
    QCOMPARE(shell::colourtext::fromQColor(block.begin().fragment().charFormat().foreground().color()),
             shell::kNoticeColour);
    // The game goes on with the values chosen.
    QCOMPARE(probe(f, "botspeed"), QString("2000 Slow1"));
    // The failed saves leave the directory in place.
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
