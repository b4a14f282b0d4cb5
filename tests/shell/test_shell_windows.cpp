/*
 * Drives the game start dialog and the phrase editor as a user would, and checks what they send,
 * show and save. Each test puts the settings on a temporary ini file; SettingsFile attaches a
 * preferences window, loads, and reads values straight back from the file on disk. The game start
 * tests record the message the start button sends and the score it saves, while the phrase editor
 * tests attach a chat area and check that only Done copies the edits into it and the file.
 */
#include "core/manual_scheduler.h"
#include "shell/chat_area.h"
#include "shell/game_start_dialog.h"
#include "shell/ini_file.h"
#include "shell/phrase_editor.h"
#include "shell/player_settings.h"
#include "shell/up_down.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

// A window whose preferences stay the defaults.
class PlainWindow : public shell::PreferencesWindow {
public:
    // Default-constructed preferences, with anything applied thrown away, let the settings load
    // and save without any window state of their own.
    shell::Preferences currentPreferences() const override { return {}; }
    void applyPreferences(const shell::Preferences &) override {}
};

// The settings on a file of their own, loaded as at the login (nothing is
// saved before), behind the test's window or a plain one.
struct SettingsFile {
    // The directory is declared before the settings, so it exists when their path is built, and it
    // is removed only after the settings are destroyed.
    QTemporaryDir dir;
    shell::PlayerSettings settings{dir.filePath("settings.ini")};
    PlainWindow plain;

    // When no window is given, the plain one stands in, so a window is always attached before the
    // settings load.
    void load(shell::PreferencesWindow *window = nullptr)
    {
        settings.attach(window ? window : &plain);
        settings.load();
    }

    // Reads the key afresh from the file rather than from the settings object, so a test sees only
    // what was actually saved; nullopt means the key is not in the preferences section.
    std::optional<QString> value(QStringView key) const
    {
        return shell::IniFile::load(settings.path()).value(shell::kPreferencesSection, key);
    }
};

// The dialog's score is all a game start saves that the dialog itself holds.
class ScoreWindow : public shell::PreferencesWindow {
public:
    // The window holds a reference to the dialog, so it must not outlive it; in gamestartSends the
    // dialog is declared first for that reason.
    explicit ScoreWindow(const shell::GameStartDialog &dlg) : dlg_(dlg) {}
    shell::Preferences currentPreferences() const override
    {
        // Only playToScore comes from the dialog and every other field keeps its default, so a
        // save writes the dialog's score under Playtoscore.
        shell::Preferences p;
        p.playToScore = dlg_.playToScore();
        return p;
    }
    void applyPreferences(const shell::Preferences &) override {}

private:
    const shell::GameStartDialog &dlg_;
};

}  // namespace

class TestShellForms : public QObject {
    Q_OBJECT
private slots:
    void gamestartCaptionAndControls();
    void gamestartArrows_data();
    void gamestartArrows();
    void gamestartSends_data();
    void gamestartSends();
    void phraseEditorTakesOverOnDone();
    void phraseEditorClosedWithoutDone();
    void phraseEditorFillsWhenShownDirectly();
};

// The score edit is read-only, so the score changes only through the arrows or setPlayToScore; it
// starts at 100, and the dialog is not modal.
void TestShellForms::gamestartCaptionAndControls()
{
    shell::GameStartDialog dlg;
    QCOMPARE(dlg.windowTitle(), QString("Tesserin Dominoes - Game Start"));
    auto *edit = dlg.findChild<QLineEdit *>("edit_playtoscore");
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->text(), QString("100"));
    QVERIFY(dlg.findChild<shell::UpDown *>("UpDown1"));
    QVERIFY(dlg.findChild<QPushButton *>("button_start"));
    QVERIFY(!dlg.isModal());
}

// Each press moves the score by 10 and clamps it to 50..200, so 190 plus three presses would be
// 220 but shows 200. A value set off the step of 10, such as 155, is shown unchanged until an
// arrow is pressed, and 260 comes back to 200 on one down press instead of going to 250.
void TestShellForms::gamestartArrows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("ups");  // negative: presses of the down arrow
    QTest::addColumn<QString>("shown");
    QTest::newRow("up one step") << 100 << 1 << "110";
    QTest::newRow("down one step") << 100 << -1 << "90";
    QTest::newRow("up stops at 200") << 190 << 3 << "200";
    QTest::newRow("down stops at 50") << 60 << -3 << "50";
    QTest::newRow("up at 200 stays") << 200 << 1 << "200";
    QTest::newRow("down at 50 stays") << 50 << -1 << "50";
    QTest::newRow("stored value off the step shown as is") << 155 << 0 << "155";
    QTest::newRow("off-range value comes back in") << 260 << -1 << "200";
}

void TestShellForms::gamestartArrows()
{
    QFETCH(int, from);
    QFETCH(int, ups);
    QFETCH(QString, shown);
    shell::GameStartDialog dlg;
    dlg.setPlayToScore(from);
    // Clicks the up arrow for positive ups and the down arrow otherwise, abs(ups) times, so a zero
    // row presses nothing and only checks what setPlayToScore showed.
    QToolButton *arrow = ups > 0 ? dlg.upDown()->upButton() : dlg.upDown()->downButton();
    for (int i = 0; i < std::abs(ups); ++i)
        QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(dlg.playToScoreEdit()->text(), shown);
    // The edit's text and playToScore must agree after the presses.
    QCOMPARE(dlg.playToScore(), shown.toInt());
}

// With no name set, the player is sent as You. The fields are joined with +, so a + in the name
// goes out as a space and the score stays in its own field.
void TestShellForms::gamestartSends_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("score");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("default solo") << "" << 100 << QByteArray("CMD_startgame+You+100+\xFF");
    QTest::newRow("named host") << "Ann" << 150 << QByteArray("CMD_startgame+Ann+150+\xFF");
    QTest::newRow("plus in name cannot shift the score") << "A+B" << 50 << QByteArray("CMD_startgame+A B+50+\xFF");
}

void TestShellForms::gamestartSends()
{
    QFETCH(QString, name);
    QFETCH(int, score);
    QFETCH(QByteArray, message);
    shell::GameStartDialog dlg;
    SettingsFile file;
    ScoreWindow window(dlg);
    // The settings load with ScoreWindow attached, so the save on start reads the dialog's score.
    file.load(&window);
    std::vector<QByteArray> sent;
    // Messages are kept as bytes, so the final byte of each one compares exactly.
    dlg.setSender([&](const std::string &m) { sent.push_back(QByteArray::fromStdString(m)); });
    dlg.setSettings(&file.settings);
    if (!name.isEmpty())
        dlg.setPlayerName(name);
    dlg.setPlayToScore(score);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton *>("button_start"), Qt::LeftButton);
    // One click must send exactly one message.
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0], message);
    QVERIFY(dlg.isHidden());
    QCOMPARE(file.value(u"Playtoscore"), QString::number(score));
    QCOMPARE(dlg.playToScore(), score);  // kept for the next game
}

void TestShellForms::phraseEditorTakesOverOnDone()
{
    QWidget board;
    core::ManualScheduler clock;
    // The chat discards what it sends and its last argument always returns 1; only its phrase
    // store is used here.
    shell::ChatArea chat(
        &board, clock, [](const std::string &) {}, [] { return 1; });
    chat.setPhrase(3, "Hi all");
    SettingsFile file;
    file.load();
    shell::PhraseEditor editor;
    QCOMPARE(editor.windowTitle(), QString("Tesserin Dominoes - Phrase Buttons "));
    editor.attach(&chat);
    editor.setSettings(&file.settings);
    // showPhrases fills the nine edits from the chat, so a phrase that was never set shows its
    // default.
    editor.showPhrases();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.phraseEdit(1)->text(), QString("Way To Go!"));
    QCOMPARE(editor.phraseEdit(3)->text(), QString("Hi all"));

    QLineEdit *seven = editor.findChild<QLineEdit *>("phrase7");
    QVERIFY(seven);
    seven->clear();
    // Sixty keystrokes go against the length cap, with the edit cleared first so none of its
    // earlier text counts.
    QTest::keyClicks(seven, QString(60, u'x'));
    QCOMPARE(seven->text().size(), 50);  // phrases are at most 50 characters
    editor.phraseEdit(3)->setText("/me bows");
    QTest::mouseClick(editor.findChild<QPushButton *>("button_done"), Qt::LeftButton);
    QCOMPARE(chat.phrase(7), QString(50, u'x'));
    QCOMPARE(chat.phrase(3), QString("/me bows"));
    QCOMPARE(chat.phrase(1), QString("Way To Go!"));
    // Done stores the nine phrases, and nothing else.
    QCOMPARE(file.value(u"Phrase7"), QString(50, u'x'));
    QCOMPARE(file.value(u"Phrase3"), QString("/me bows"));
    QCOMPARE(file.value(u"Phrase1"), QString("Way To Go!"));
    QCOMPARE(file.value(u"Phrase9"), QString("Good Game Everyone!"));
    // A missing Textsize key shows that Done saves only the phrases, even though the settings hold
    // other preferences.
    QCOMPARE(file.value(u"Textsize"), std::nullopt);
    QVERIFY(!editor.isVisible());
}

// Closing any way other than Done throws the edits away: the chat keeps its default phrase and the
// file gets no key.
void TestShellForms::phraseEditorClosedWithoutDone()
{
    QWidget board;
    core::ManualScheduler clock;
    shell::ChatArea chat(
        &board, clock, [](const std::string &) {}, [] { return 1; });
    SettingsFile file;
    file.load();
    shell::PhraseEditor editor;
    editor.attach(&chat);
    editor.setSettings(&file.settings);
    editor.showPhrases();
    editor.phraseEdit(2)->setText("changed");
    editor.close();
    QCOMPARE(chat.phrase(2), QString("Good One!"));
    QCOMPARE(file.value(u"Phrase2"), std::nullopt);
    // Opening again shows the buttons' texts, not the abandoned edit.
    editor.showPhrases();
    QCOMPARE(editor.phraseEdit(2)->text(), QString("Good One!"));
}

// A plain show, without showPhrases, must fill the edits from the chat each time the window
// appears, so text typed before a close gives way to the chat's current phrase.
void TestShellForms::phraseEditorFillsWhenShownDirectly()
{
    // A menu that only shows the editor still finds the buttons' phrases in it.
    QWidget board;
    core::ManualScheduler clock;
    shell::ChatArea chat(
        &board, clock, [](const std::string &) {}, [] { return 1; });
    chat.setPhrase(5, "Stored five");
    shell::PhraseEditor editor;
    editor.attach(&chat);
    editor.show();
    QCOMPARE(editor.phraseEdit(5)->text(), QString("Stored five"));
    QCOMPARE(editor.phraseEdit(9)->text(), QString("Good Game Everyone!"));
    editor.phraseEdit(5)->setText("typed");
    editor.close();
    chat.setPhrase(5, "Changed meanwhile");
    editor.show();
    QCOMPARE(editor.phraseEdit(5)->text(), QString("Changed meanwhile"));
}

QTEST_MAIN(TestShellForms)
#include "test_shell_windows.moc"
