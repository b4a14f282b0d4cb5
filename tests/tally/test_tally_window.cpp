/*
 * Drives TallyWindow through its widgets and public calls, with a Desk fixture standing in for the
 * user and the disk. The fixture gives each window a temporary tally file and a player list,
 * answers its confirmation questions from a script, and records the errors and failed saves it
 * reports. The tests cover the layout, ticking players into the tally, and how a game's winner
 * changes the own row and the opponents' rows. They also cover reset and removal, restarting,
 * damaged files moved aside, failing saves that leave the old file whole, and where the file lives
 * by default.
 */
#include "tally/lzrw1.h"
#include "tally/tally_window.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <unistd.h>

using namespace tally;

namespace {

// One tally file in a private folder, with the questions and errors of the
// windows opened on it recorded and answered.
struct Desk {
    QTemporaryDir dir;
    QStringList players;
    QStringList asked;
    QList<bool> answers;
    QStringList reported;
    QStringList failedSaves;  // "path: reason"

    // Every window opened on one Desk uses this same path, so a later window reads what an earlier
    // one saved.
    QString path() const { return dir.filePath(kTallyFileName); }

    // Each window gets fresh Surroundings wired back to this Desk. An empty writer is what
    // fullDiskKeepsOldFile calls the real writer. whenNeeded sets fillWhenNeeded, which
    // fillsWhenFirstNeeded shows delays reading the file until the window is shown or a game is
    // recorded.
    std::unique_ptr<TallyWindow> open(Writer writer = {}, bool whenNeeded = false)
    {
        Surroundings s;
        s.fillWhenNeeded = whenNeeded;
        s.filePath = path();
        s.writer = std::move(writer);
        s.reportError = [this](const QString &text) { reported << text; };
        s.saveFailed = [this](const QString &path, const QString &reason) { failedSaves << path + ": " + reason; };
        // Answers are used up in order; once none are left, every question is declined.
        s.confirm = [this](const QString &question) {
            asked << question;
            return !answers.isEmpty() && answers.takeFirst();
        };
        auto w = std::make_unique<TallyWindow>(s);
        // The provider is read at each call, so tests change players between calls to change who
        // sits in the game.
        w->setPlayersProvider([this] { return players; });
        return w;
    }

    // The grid as the file holds it now.
    ScoreGrid onDisk() const { return TallyFile(path()).load().value(); }
};

template <class T = QLabel>
T *find(const QWidget &w, const QString &name)
{
    T *child = w.findChild<T *>(name);
    // qFatal aborts the whole run, so a renamed widget stops everything here instead of a null
    // pointer being used later.
    if (!child)
        qFatal("no %s", qPrintable(name));
    return child;
}

QString text(const QWidget &w, const QString &name) { return find(w, name)->text(); }

QListWidget *tallied(const QWidget &w) { return find<QListWidget>(w, "listbox_tally"); }

// allChecked is only ever lowered to Unchecked, so callers preset it to Qt::Checked and read it
// afterwards to learn whether every item was ticked.
QStringList names(const QListWidget *list, Qt::CheckState *allChecked = nullptr)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        out << list->item(i)->text();
        if (allChecked && list->item(i)->checkState() != Qt::Checked)
            *allChecked = Qt::Unchecked;
    }
    return out;
}

// Reads one grid row across all columns, name first, for comparison with zeros or a literal row.
QStringList row(const ScoreGrid &grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid.colCount(); ++c)
        cells << grid.cell(c, r);
    return cells;
}

// Ticks a name in "Players In Current Game" as the player would.
void tick(TallyWindow &w, const QString &name)
{
    // Reloading first makes the checklist match desk.players as they are now; the tick toggles, so
    // ticking an already ticked name takes it off.
    w.loadchecklist();
    auto *list = find<QListWidget>(w, "checklist");
    const auto items = list->findItems(name, Qt::MatchExactly);
    // A failing QVERIFY here marks the test failed but returns only from this helper.
    QVERIFY(!items.isEmpty());
    items.first()->setCheckState(items.first()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Takes the tick off a tallied name as the player would.
void untick(TallyWindow &w, const QString &name)
{
    const auto items = tallied(w)->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    items.first()->setCheckState(Qt::Unchecked);
}

// A fresh row is the name followed by eight zero counts, nine cells in all.
QStringList zeros(const QString &name) { return {name, "0", "0", "0", "0", "0", "0", "0", "0"}; }

}  // namespace

class TestTallyWindow : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void centresOnTheMainWindow();
    void startsEmptyWithoutFile();
    void tickingAddsOpponent();
    void fillsWhenFirstNeeded();
    void lookupIgnoresCase();
    void games_data();
    void games();
    void watcherRecordsNothing();
    void removeAsksFirst();
    void resetThenGame();
    void restartKeepsTotalsAndZeroesSession();
    void damagedFileKeptAsideAndReported_data();
    void damagedFileKeptAsideAndReported();
    void damagedFileThatCannotBeMovedIsNotSavedOver();
    void failedSaveKeepsOldFile();
    void fullDiskKeepsOldFile();
    void readOnlyFolderKeepsOldFile();
    void nothingLeftInCurrentFolder();
    void defaultLocationBesideExecutable();
};

void TestTallyWindow::layout()
{
    Desk desk;
    auto w = desk.open();
    QCOMPARE(w->objectName(), QString("Ttallylist"));
    QCOMPARE(w->windowTitle(), QString("Tesserin Dominoes - Tally List"));
    QCOMPARE(w->size(), QSize(475, 347));
    QCOMPARE(find<QListWidget>(*w, "checklist")->geometry(), QRect(2, 247, 297, 98));
    QCOMPARE(tallied(*w)->geometry(), QRect(301, 19, 172, 297));
    QCOMPARE(find<QPushButton>(*w, "button_reset")->text(), QString("Reset Tally"));
    QCOMPARE(find<QPushButton>(*w, "button_reset")->geometry(), QRect(303, 322, 82, 20));
    QCOMPARE(find<QPushButton>(*w, "button_done")->text(), QString("Done"));
    QCOMPARE(find<QPushButton>(*w, "button_done")->geometry(), QRect(403, 322, 70, 20));
    QCOMPARE(text(*w, "label_hisname"), QString("XX Wins:"));
    QCOMPARE(find(*w, "label_1")->pos(), QPoint(138, 48));
    QCOMPARE(find(*w, "label_5")->pos(), QPoint(223, 48));
    QCOMPARE(find(*w, "mylabel_1")->pos(), QPoint(162, 34));
    QCOMPARE(find(*w, "mylabel_2")->pos(), QPoint(162, 58));
    QStringList captions;
    for (const QLabel *l : w->findChildren<QLabel *>())
        captions << l->text();
    for (const char *caption : {"Total Games:", "Your Wins", "Total", "Session", "Number of Games",
                                "Your Wins:", "Neither Won:", "Players In Current Game", "Players Being Tallied"})
        QVERIFY2(captions.contains(caption), caption);
    // Of the own-count labels, only mylabel_1 and mylabel_2 show once the window is up; mylabel_3
    // and mylabel_4 stay hidden.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(find(*w, "mylabel_1")->isVisible());
    QVERIFY(find(*w, "mylabel_2")->isVisible());
    QVERIFY(!find(*w, "mylabel_3")->isVisible());
    QVERIFY(!find(*w, "mylabel_4")->isVisible());
    // Done hides the window rather than leaving it on screen.
    QTest::mouseClick(find<QPushButton>(*w, "button_done"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

// Opened while another window is active, it still comes up over the main
// window it belongs to.
void TestTallyWindow::centresOnTheMainWindow()
{
    QWidget main;
    main.setGeometry(40, 60, 783, 526);
    main.show();
    QWidget other;
    other.setGeometry(900, 700, 300, 200);
    other.show();
    // Another window is made active first, so the tally must place itself by its parent and not by
    // whatever window is active.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    Desk desk;
    auto w = desk.open();
    w->setParent(&main, Qt::Dialog);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The two centres may differ by at most 2 pixels in x and y together.
    QVERIFY2((w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QString("at %1,%2").arg(w->frameGeometry().center().x()).arg(w->frameGeometry().center().y())));
}

void TestTallyWindow::startsEmptyWithoutFile()
{
    Desk desk;
    auto w = desk.open();
    QCOMPARE(row(w->book().grid(), 0), zeros("0"));
    QCOMPARE(w->book().opponentCount(), 0);
    QCOMPARE(text(*w, "mylabel_1"), QString("0"));
    QVERIFY(desk.reported.isEmpty());
    QVERIFY(!QFileInfo::exists(desk.path()));  // nothing changed, nothing written yet
}

void TestTallyWindow::tickingAddsOpponent()
{
    Desk desk;
    desk.players = {"Ann", "Bob"};
    auto w = desk.open();
    w->show();
    auto *checklist = find<QListWidget>(*w, "checklist");
    QCOMPARE(names(checklist), desk.players);
    // No name starts ticked, because none is tallied yet.
    QCOMPARE(checklist->item(0)->checkState(), Qt::Unchecked);
    tick(*w, "Bob");
    Qt::CheckState checked = Qt::Checked;
    QCOMPARE(names(tallied(*w), &checked), QStringList{"Bob"});
    QCOMPARE(checked, Qt::Checked);
    // Ticking adds a zeroed row after the own row at index 0, and it is on disk without any game
    // being played.
    QCOMPARE(row(w->book().grid(), 1), zeros("Bob"));
    QCOMPARE(row(desk.onDisk(), 1), zeros("Bob"));  // saved at once
    // Reopening the list shows the tallied name ticked.
    w->loadchecklist();
    QCOMPARE(checklist->item(1)->checkState(), Qt::Checked);
    QCOMPARE(checklist->item(0)->checkState(), Qt::Unchecked);
}

void TestTallyWindow::fillsWhenFirstNeeded()
{
    Desk desk;
    desk.players = {"Ann"};
    {
        // This first window creates the file with Ann tallied and one game won by the player.
        auto w = desk.open();
        tick(*w, "Ann");
        w->addgame("addtomine");
    }
    const QByteArray saved = [&] {
        QFile f(desk.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // Never needed: not read, nor written at the end.
        auto w = desk.open({}, true);
        // With fillWhenNeeded, the tally list is not built and nothing is read. The file is
        // removed inside this block, and finding it still absent after the window closes shows
        // that closing wrote nothing.
        QVERIFY(!w->findChild<QListWidget *>("listbox_tally"));
        QCOMPARE(w->book().opponentCount(), 0);
        QFile::remove(desk.path());
    }
    QVERIFY(!QFileInfo::exists(desk.path()));
    {
        QFile f(desk.path());
        // The saved bytes are restored for the next two windows.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(saved) == saved.size());
    }
    // Shown: read and filled before it is on the screen.
    auto shown = desk.open({}, true);
    shown->show();
    QCOMPARE(names(tallied(*shown)), QStringList{"Ann"});
    QVERIFY(tallied(*shown)->isVisible());
    QCOMPARE(text(*shown, "mylabel_2"), QString("1"));
    // A game recorded before the window was ever shown counts on the tally read.
    auto recorded = desk.open({}, true);
    recorded->addgame("Ann");
    // Own games read 2, so the file's first game was loaded before this one was added; Ann's
    // column 2, her wins, reads 1 on disk.
    QCOMPARE(row(recorded->book().grid(), 0)[1], QString("2"));
    QCOMPARE(row(desk.onDisk(), 1)[2], QString("1"));
}

void TestTallyWindow::lookupIgnoresCase()
{
    Desk desk;
    desk.players = {"Ann"};
    auto w = desk.open();
    tick(*w, "Ann");
    desk.players = {"ANN"};
    w->loadchecklist();
    auto *item = find<QListWidget>(*w, "checklist")->item(0);
    QCOMPARE(item->checkState(), Qt::Checked);
    item->setCheckState(Qt::Unchecked);
    item->setCheckState(Qt::Checked);
    QCOMPARE(names(tallied(*w)), QStringList{"Ann"});
    QCOMPARE(w->book().opponentCount(), 1);
}

void TestTallyWindow::games_data()
{
    QTest::addColumn<QStringList>("players");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<QStringList>("own");  // games, wins
    QTest::addColumn<QStringList>("bob");  // Bob's row after the game
    // Opponent columns are: 1 games, 2 the opponent's wins, 3 the player's wins, 4 neither won,
    // then 5 to 8 the same four for this session.
    QTest::newRow("player wins") << QStringList{"Bob"} << "addtomine" << QStringList{"1", "1"}
                                 << QStringList{"Bob", "1", "0", "1", "0", "1", "0", "1", "0"};
    QTest::newRow("tallied opponent wins") << QStringList{"Bob"} << "Bob" << QStringList{"1", "0"}
                                           << QStringList{"Bob", "1", "1", "0", "0", "1", "1", "0", "0"};
    // Cy is not tallied, so Bob's row counts the game under neither won.
    QTest::newRow("third seat wins") << QStringList{"Bob", "Cy"} << "Cy" << QStringList{"1", "0"}
                                     << QStringList{"Bob", "1", "0", "0", "1", "1", "0", "0", "1"};
    // Found ignoring case, but the winner must match the row's name exactly.
    QTest::newRow("winner differs in case") << QStringList{"bob"} << "bob" << QStringList{"1", "0"}
                                            << QStringList{"Bob", "1", "0", "0", "1", "1", "0", "0", "1"};
    // Bob is not in the game, so his row stays at zero while the player's own games and wins still
    // count.
    QTest::newRow("tallied opponent absent")
        << QStringList{"Cy"} << "addtomine" << QStringList{"1", "1"} << zeros("Bob");
}

void TestTallyWindow::games()
{
    QFETCH(QStringList, players);
    QFETCH(QString, winner);
    QFETCH(QStringList, own);
    QFETCH(QStringList, bob);
    Desk desk;
    desk.players = {"Bob"};
    auto w = desk.open();
    tick(*w, "Bob");
    // Selecting Bob makes label_1 to label_8 show his row.
    tallied(*w)->setCurrentRow(0);
    // The seats change only after Bob is tallied, so a tallied row can be missing from the game.
    desk.players = players;
    w->addgame(winner);
    QCOMPARE(QStringList({text(*w, "mylabel_1"), text(*w, "mylabel_2")}), own);
    QCOMPARE(row(w->book().grid(), 0), QStringList({"0", own[0], own[1], "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(row(w->book().grid(), 1), bob);
    // The selected opponent's panel follows, and the game is on disk.
    QStringList shown{"Bob"};
    for (int i = 1; i <= 8; ++i)
        shown << text(*w, "label_" + QString::number(i));
    QCOMPARE(shown, bob);
    QCOMPARE(row(desk.onDisk(), 1), bob);
    QCOMPARE(desk.onDisk().cell(kMyGames, 0), own[0]);
}

void TestTallyWindow::watcherRecordsNothing()
{
    // The player window records a game only for a seated player; a watcher's
    // window only shows the tally, which must leave it untouched.
    Desk desk;
    desk.players = {"Bob"};
    auto w = desk.open();
    tick(*w, "Bob");
    w->addgame("addtomine");
    // These are the file's bytes after one counted game, kept to compare against later.
    const QByteArray before = [&] {
        QFile f(desk.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!before.isEmpty());
    desk.players = {"Bob", "Cy"};
    // Showing the window, reloading the checklist with a new seat and showing it again must
    // neither count a game nor rewrite the file, down to the byte.
    w->show();
    w->loadchecklist();
    w->hide();
    w->show();
    QCOMPARE(row(w->book().grid(), 0), QStringList({"0", "1", "1", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(row(w->book().grid(), 1), QStringList({"Bob", "1", "0", "1", "0", "1", "0", "1", "0"}));
    QFile f(desk.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestTallyWindow::removeAsksFirst()
{
    Desk desk;
    desk.players = {"Ann", "Bob"};
    auto w = desk.open();
    tick(*w, "Ann");
    tick(*w, "Bob");
    w->addgame("Ann");
    const QStringList ann = row(w->book().grid(), 1), bob = row(w->book().grid(), 2);
    // Ann won, so Bob's row counts the game under neither won.
    QCOMPARE(bob, QStringList({"Bob", "1", "0", "0", "1", "1", "0", "0", "1"}));

    // Declining keeps Ann ticked and leaves her row as it was.
    desk.answers = {false};
    untick(*w, "Ann");
    QCOMPARE(desk.asked, QStringList{"This will delete Ann's Tally, Are you want to delete it?"});
    Qt::CheckState checked = Qt::Checked;
    QCOMPARE(names(tallied(*w), &checked), QStringList({"Ann", "Bob"}));
    QCOMPARE(checked, Qt::Checked);
    QCOMPARE(row(w->book().grid(), 1), ann);

    // Accepting is the second question asked; it removes Ann's row, and Bob moves up to row 1 both
    // in memory and on disk.
    desk.answers = {true};
    untick(*w, "Ann");
    QCOMPARE(desk.asked.size(), 2);
    QCOMPARE(names(tallied(*w)), QStringList{"Bob"});
    QCOMPARE(w->book().grid().rowCount(), 2);
    QCOMPARE(row(w->book().grid(), 1), bob);
    QCOMPARE(desk.onDisk().rowCount(), 2);
    QCOMPARE(row(desk.onDisk(), 1), bob);
}

void TestTallyWindow::resetThenGame()
{
    Desk desk;
    desk.players = {"Ann"};
    auto w = desk.open();
    tick(*w, "Ann");
    w->addgame("addtomine");
    tallied(*w)->setCurrentRow(0);
    auto *reset = find<QPushButton>(*w, "button_reset");

    // A declined reset leaves the opponent and the own counts as they were.
    desk.answers = {false};
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(desk.asked, QStringList{"Are you sure you want to reset the Tally?"});
    QCOMPARE(w->book().opponentCount(), 1);
    QCOMPARE(text(*w, "mylabel_1"), QString("1"));

    desk.answers = {true};
    QTest::mouseClick(reset, Qt::LeftButton);
    // An accepted reset zeroes the own row, drops every opponent row and the tallied list, and
    // saves the one-row grid.
    QCOMPARE(row(w->book().grid(), 0), zeros("0"));
    QCOMPARE(w->book().grid().rowCount(), 1);
    QCOMPARE(tallied(*w)->count(), 0);
    for (const char *name : {"mylabel_1", "mylabel_2", "label_1", "label_3", "label_5", "label_7"})
        QCOMPARE(text(*w, name), QString("0"));
    QCOMPARE(desk.onDisk().rowCount(), 1);

    // After a reset, the next game counts from zero.
    w->addgame("addtomine");
    QCOMPARE(row(w->book().grid(), 0), QStringList({"0", "1", "1", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(text(*w, "mylabel_1"), QString("1"));
    QCOMPARE(desk.onDisk().cell(kMyWins, 0), QString("1"));
}

void TestTallyWindow::restartKeepsTotalsAndZeroesSession()
{
    Desk desk;
    desk.players = {"Ann"};
    {
        auto w = desk.open();
        tick(*w, "Ann");
        w->addgame("addtomine");
        w->addgame("Ann");
        w->addgame("Cy");
    }
    auto w = desk.open();
    QVERIFY(desk.reported.isEmpty());
    // Three games were played: the player won, Ann won, Cy won. Ann's row counts 1 each for her
    // wins, the player's wins and neither, and reopening keeps the totals while zeroing session
    // columns 5 to 8.
    QCOMPARE(row(w->book().grid(), 0), QStringList({"0", "3", "1", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(row(w->book().grid(), 1), QStringList({"Ann", "3", "1", "1", "1", "0", "0", "0", "0"}));
    Qt::CheckState checked = Qt::Checked;
    QCOMPARE(names(tallied(*w), &checked), QStringList{"Ann"});
    QCOMPARE(checked, Qt::Checked);
    QCOMPARE(text(*w, "mylabel_1"), QString("3"));
    QCOMPARE(text(*w, "mylabel_2"), QString("1"));
    tallied(*w)->setCurrentRow(0);
    QCOMPARE(text(*w, "label_1"), QString("3"));
    QCOMPARE(text(*w, "label_5"), QString("0"));
    // The selected opponent's name fills both the wins caption and the panel heading.
    QCOMPARE(text(*w, "label_hisname"), QString("Ann Wins:"));
    QCOMPARE(text(*w, "label_hisnametop"), QString("Ann's Tally"));
}

void TestTallyWindow::damagedFileKeptAsideAndReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");  // %1 is the file's path
    QTest::addColumn<int>("taken");      // names already taken: ".damaged", ".damaged.1", ...
    // good is a compressed one-row tally. The cases cut it short, give bytes that are not
    // compressed data, or compress text that is not a valid grid.
    const std::string good = lzrw1::compress("9\r\n1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    QTest::newRow("no header") << QByteArray("plain text, not a tally")
                               << "%1 : Lzrw1 decompression : this file has no valid header !" << 0;
    QTest::newRow("cut short") << QByteArray::fromStdString(good.substr(0, good.size() - 3))
                               << "Lzrw1 : Error reading from input file : %1" << 0;
    QTest::newRow("not a grid") << QByteArray::fromStdString(lzrw1::compress("9\r\n1\r\n"))
                                << "%1 : The tally's row count does not match its cells" << 1;
    QTest::newRow("a count that is a word")
        << QByteArray::fromStdString(lzrw1::compress("9\r\n1\r\n0\r\nmany\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"))
        << "%1 : 'many' is not a valid integer value" << 2;
}

void TestTallyWindow::damagedFileKeptAsideAndReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(int, taken);
    Desk desk;
    QVERIFY(writeBytes(desk.path(), content));
    // Aside names are tried in order: .damaged, then .damaged.1, .damaged.2 and so on. With taken
    // 2, the first two already exist, so the file goes to .damaged.2.
    QStringList asideNames{desk.path() + ".damaged"};
    for (int n = 1; n <= taken; ++n)
        asideNames << desk.path() + ".damaged." + QString::number(n);
    for (int n = 0; n < taken; ++n)
        QVERIFY(writeBytes(asideNames[n], "taken " + QByteArray::number(n)));
    const QString aside = asideNames[taken];
    {
        auto w = desk.open();
        // Exactly one report is made while the window opens, naming the load error and the aside
        // file, and the tally starts empty.
        QCOMPARE(desk.reported, QStringList{error.arg(desk.path()) + "\nThe tally starts over; the old file is kept as "
                                            + aside + "."});
        QCOMPARE(row(w->book().grid(), 0), zeros("0"));
        QCOMPARE(w->book().opponentCount(), 0);
    }
    // The damaged bytes move unchanged, and earlier aside files keep their contents.
    QCOMPARE(readBytes(aside), content);
    for (int n = 0; n < taken; ++n)
        QCOMPARE(readBytes(asideNames[n]), "taken " + QByteArray::number(n));
    // The fresh empty tally has been saved in the file's place.
    QCOMPARE(row(desk.onDisk(), 0), zeros("0"));
    // Reopening reads that fresh file without any new report.
    auto again = desk.open();
    QCOMPARE(desk.reported.size(), 1);
}

void TestTallyWindow::damagedFileThatCannotBeMovedIsNotSavedOver()
{
    if (geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    Desk desk;
    desk.players = {"Ann"};
    QVERIFY(writeBytes(desk.path(), "damaged"));
    // A folder with read and search rights but no write right stops the damaged file from being
    // renamed away.
    QFile::setPermissions(desk.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        auto w = desk.open();
        tick(*w, "Ann");
        w->addgame("addtomine");
    }
    QFile::setPermissions(desk.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(desk.reported.size(), 1);
    QVERIFY(
        desk.reported[0].endsWith("\nThe tally starts over. The old file could not be moved aside, so this run's "
                                  "tally is not saved over it."));
    // The damaged bytes remain and no failed save is reported, even though a player was ticked and
    // a game recorded.
    QCOMPARE(readBytes(desk.path()), QByteArray("damaged"));
    QVERIFY(desk.failedSaves.isEmpty());
}

void TestTallyWindow::failedSaveKeepsOldFile()
{
    Desk desk;
    desk.players = {"Ann", "Bob"};
    {
        auto w = desk.open();
        tick(*w, "Ann");
    }
    int attempts = 0;
    // This writer fails every time and counts its calls.
    auto w = desk.open([&](const QString &, const QByteArray &) {
        ++attempts;
        return files::Saved::failed("the disk is full");
    });
    tick(*w, "Bob");
    w->addgame("addtomine");
    // Ticking Bob and recording the game each try one save.
    QCOMPARE(attempts, 2);
    // Each failure is told; the player window says only the first.
    QCOMPARE(desk.failedSaves, QStringList(2, desk.path() + ": the disk is full"));
    // The file still holds what the first window saved: the own row and Ann, without Bob.
    const ScoreGrid kept = desk.onDisk();
    QCOMPARE(kept.rowCount(), 2);
    QCOMPARE(row(kept, 0), zeros("0"));
    QCOMPARE(row(kept, 1), zeros("Ann"));
}

// The real writer on a disk that fills up: every failing save is told, and
// the file stays the last tally that fitted, whole, with nothing beside it.
void TestTallyWindow::fullDiskKeepsOldFile()
{
    Desk desk;
    // Names that hardly compress, so the tally soon outgrows the disk.
    for (int i = 0; i < 80; ++i)
        desk.players << QUuid::createUuid().toString();
    auto w = desk.open();
    {
        // Each tick saves at once; within this block, saves fail once the tally outgrows the limit
        // set here.
        FileSizeLimit full(1024);
        for (const QString &name : desk.players)
            tick(*w, name);
    }
    QVERIFY(!desk.failedSaves.isEmpty());
    QCOMPARE(desk.failedSaves.first(), desk.path() + ": File too large");
    // Rows on disk minus the own row give the opponents in the last tally that fitted. Its last
    // row must be the player ticked at index fitted - 1, and each later tick adds one failure.
    const int fitted = desk.onDisk().rowCount() - 1;
    QVERIFY(fitted > 0 && fitted < desk.players.size());
    QCOMPARE(row(desk.onDisk(), fitted), zeros(desk.players[fitted - 1]));
    QCOMPARE(desk.failedSaves.size(), desk.players.size() - fitted);
    // Only the tally file is left in the folder, with no partly written or extra file beside it.
    QCOMPARE(QDir(desk.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kTallyFileName});
}

void TestTallyWindow::readOnlyFolderKeepsOldFile()
{
    if (geteuid() == 0)
        QSKIP("permissions do not bind the superuser; fullDiskKeepsOldFile covers the failing write");
    Desk desk;
    desk.players = {"Ann"};
    {
        auto w = desk.open();
        tick(*w, "Ann");
    }
    // The folder becomes unwritable after Ann has been saved.
    QFile::setPermissions(desk.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        auto w = desk.open();
        w->addgame("addtomine");
    }
    QFile::setPermissions(desk.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The game is not on disk; the file keeps the zeroed own row and Ann's zeroed row.
    QCOMPARE(row(desk.onDisk(), 0), zeros("0"));
    QCOMPARE(row(desk.onDisk(), 1), zeros("Ann"));
}

void TestTallyWindow::nothingLeftInCurrentFolder()
{
    QTemporaryDir here;
    const QString previous = QDir::currentPath();
    // The working folder is switched to an empty one, to show the window writes nothing relative
    // to it.
    QVERIFY(QDir::setCurrent(here.path()));
    Desk desk;
    desk.players = {"Ann"};
    {
        auto w = desk.open();
        tick(*w, "Ann");
        w->addgame("Ann");
    }
    auto w = desk.open();
    // The second window reads Ann back from desk.path.
    QCOMPARE(w->book().opponent(0), QString("Ann"));
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(QDir(desk.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{kTallyFileName});
    QDir::setCurrent(previous);
}

void TestTallyWindow::defaultLocationBesideExecutable()
{
    const QString beside = QCoreApplication::applicationDirPath();
    // The tally goes beside the executable when that folder is writable, and otherwise into the
    // application data folder.
    const QString folder = QFileInfo(beside).isWritable()
                               ? beside
                               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString expected = folder + "/Tesserindominoestally.tld";
    QCOMPARE(defaultTallyPath(), expected);
    const bool existed = QFileInfo::exists(expected);
    {
        TallyWindow w;
        // A default-constructed window takes defaultTallyPath as its file.
        QCOMPARE(w.filePath(), expected);
    }
    QVERIFY(QFileInfo::exists(expected));  // saved at exit
    // The file is removed only if this test created it, so a tally that already existed stays in
    // place.
    if (!existed)
        QFile::remove(expected);
}

QTEST_MAIN(TestTallyWindow)
#include "test_tally_window.moc"
