/*
 * Tests how preferences are read from and written to an IniFile section, and when window bounds
 * are saved on close. The reads table parses text in memory, runs readPreferences and picks one
 * field by key name through field, so one column layout covers every preference and its fallback
 * for missing or malformed values. The writing tests call writePreferences, writePhrases and
 * writeFirstTimeDone on a parsed file. They check both the exact key order and that
 * readPreferences returns equal Preferences. closeRule checks boundsToSaveOnClose against a fixed
 * 1280 by 984 work area.
 */
#include "shell/ini_file.h"
#include "shell/preferences.h"

#include <QTest>

// Registers std::optional<QRect> so closeRule's expected column can say that nothing is saved.
Q_DECLARE_METATYPE(std::optional<QRect>)

using shell::IniFile;
using shell::Preferences;

namespace {

// Puts the preferences section header before the given lines and an LF after them, so each row
// states only its keys; ours("") gives a section with no keys.
QByteArray ours(const QByteArray &lines) { return "[Tesserindominoes]\n" + lines + "\n"; }

// One field of the preferences by its key name, so one table can cover them all.
QVariant field(const Preferences &p, const QString &key)
{
    if (key == "Firsttime")
        return p.firstTime;
    if (key == "Textsize")
        return p.textSize;
    if (key == "Top")
        return p.bounds.top();
    if (key == "Left")
        return p.bounds.left();
    if (key == "Width")
        return p.bounds.width();
    if (key == "Height")
        return p.bounds.height();
    if (key == "Textcolor")
        return p.textColour;
    if (key == "Actioncolor")
        return p.actionColour;
    // An absent score comes back as an invalid QVariant, which is what the rows mean by absent.
    if (key == "Playtoscore")
        return p.playToScore ? QVariant(*p.playToScore) : QVariant();
    if (key == "Botspeed")
        return p.botSpeedMs;
    // botLevel is compared as a plain int, which the rows give as 0 or 1.
    if (key == "Botlevel")
        return int(p.botLevel);
    if (key == "Turnsound")
        return p.turnSound;
    if (key == "Playsounds")
        return p.playSounds;
    if (key == "Playerphrasesounds")
        return p.playerPhraseSounds;
    // The number after Phrase is 1-based: Phrase3 reads phrases[2].
    if (key.startsWith("Phrase"))
        return p.phrases.at(std::size_t(key.mid(QStringLiteral("Phrase").size()).toInt() - 1));
    // An unknown key yields a message string, so a mistyped key makes its row fail instead of
    // matching an expected value.
    return QStringLiteral("no such key: ") + key;
}

}  // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void writesKeysInOrder();
    void writtenPreferencesReadBack();
    void closeRule_data();
    void closeRule();
};

// Rows give file text, the key to look at and the field value expected after readPreferences.
// Missing or unusable values fall back to defaults: Textsize 8, Top and Left 3, Width 790, Height
// 572, colours 0, Playtoscore 100, Botspeed 1000. Case matters differently per key: Firsttime
// needs yes exactly and Playsounds needs false exactly, while colour names match in any case.
void TestPreferences::reads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    const QVariant absent;
    QTest::newRow("no file: first time") << QByteArray() << "Firsttime" << QVariant(true);
    QTest::newRow("Firsttime yes") << ours("Firsttime=yes") << "Firsttime" << QVariant(true);
    QTest::newRow("Firsttime no") << ours("Firsttime=no") << "Firsttime" << QVariant(false);
    QTest::newRow("Firsttime YES is not yes") << ours("Firsttime=YES") << "Firsttime" << QVariant(false);
    QTest::newRow("Textsize missing") << ours("") << "Textsize" << QVariant(8);
    QTest::newRow("Textsize 12") << ours("Textsize=12") << "Textsize" << QVariant(12);
    QTest::newRow("Textsize off the menu") << ours("Textsize=11") << "Textsize" << QVariant(11);
    QTest::newRow("Textsize no number") << ours("Textsize=big") << "Textsize" << QVariant(8);
    QTest::newRow("Top missing") << ours("") << "Top" << QVariant(3);
    QTest::newRow("Top no number") << ours("Top=high") << "Top" << QVariant(3);
    QTest::newRow("Top half a number") << ours("Top=12px") << "Top" << QVariant(3);
    QTest::newRow("Top negative") << ours("Top=-20") << "Top" << QVariant(-20);
    QTest::newRow("Top between blanks") << ours("Top = 25 ") << "Top" << QVariant(25);
    // 4294967296 is 2^32, one past what 32 bits hold, so it counts as no number and Top stays 3.
    QTest::newRow("Top beyond 32 bits") << ours("Top=4294967296") << "Top" << QVariant(3);
    QTest::newRow("Left missing") << ours("") << "Left" << QVariant(3);
    QTest::newRow("Left 40") << ours("Left=40") << "Left" << QVariant(40);
    QTest::newRow("Width missing") << ours("") << "Width" << QVariant(790);
    QTest::newRow("Width empty") << ours("Width=") << "Width" << QVariant(790);
    QTest::newRow("Width 1000") << ours("Width=1000") << "Width" << QVariant(1000);
    QTest::newRow("Height missing") << ours("") << "Height" << QVariant(572);
    QTest::newRow("Height 600") << ours("Height=600") << "Height" << QVariant(600);
    QTest::newRow("Textcolor missing") << ours("") << "Textcolor" << QVariant(0u);
    QTest::newRow("Textcolor clblack") << ours("Textcolor=clblack") << "Textcolor" << QVariant(0u);
    // clRed reads as 0x0000FF and CLBLUE as 0xFF0000, so red is in the low byte; a value after $
    // is read as hex.
    QTest::newRow("Textcolor clRed") << ours("Textcolor=clRed") << "Textcolor" << QVariant(0x0000FFu);
    QTest::newRow("Textcolor hex") << ours("Textcolor=$00123456") << "Textcolor" << QVariant(0x123456u);
    QTest::newRow("Textcolor between blanks") << ours("Textcolor= clRed ") << "Textcolor" << QVariant(0x0000FFu);
    QTest::newRow("Textcolor no colour") << ours("Textcolor=pink") << "Textcolor" << QVariant(0u);
    QTest::newRow("Actioncolor missing") << ours("") << "Actioncolor" << QVariant(0u);
    QTest::newRow("Actioncolor CLBLUE") << ours("Actioncolor=CLBLUE") << "Actioncolor" << QVariant(0xFF0000u);
    QTest::newRow("Actioncolor no colour") << ours("Actioncolor=$xyz") << "Actioncolor" << QVariant(0u);
    QTest::newRow("Playtoscore missing") << ours("") << "Playtoscore" << QVariant(100);
    QTest::newRow("Playtoscore 150") << ours("Playtoscore=150") << "Playtoscore" << QVariant(150);
    // Unlike the other numbers, an empty or non-numeric score gives no score at all rather than
    // the default 100.
    QTest::newRow("Playtoscore empty") << ours("Playtoscore=") << "Playtoscore" << absent;
    QTest::newRow("Playtoscore no number") << ours("Playtoscore=lots") << "Playtoscore" << absent;
    QTest::newRow("Botspeed missing") << ours("") << "Botspeed" << QVariant(1000);
    QTest::newRow("Botspeed 2000") << ours("Botspeed=2000") << "Botspeed" << QVariant(2000);
    QTest::newRow("Botspeed 500") << ours("Botspeed=500") << "Botspeed" << QVariant(500);
    QTest::newRow("Botspeed 1000") << ours("Botspeed=1000") << "Botspeed" << QVariant(1000);
    // Only 500, 1000 and 2000 are kept; any other speed, such as 750, falls back to 1000.
    QTest::newRow("Botspeed 750") << ours("Botspeed=750") << "Botspeed" << QVariant(1000);
    QTest::newRow("Botlevel missing is classic") << ours("") << "Botlevel" << QVariant(0);
    QTest::newRow("Botlevel 1 is expert") << ours("Botlevel=1") << "Botlevel" << QVariant(1);
    QTest::newRow("Botlevel 2 is classic") << ours("Botlevel=2") << "Botlevel" << QVariant(0);
    QTest::newRow("Botlevel word is classic") << ours("Botlevel=Expert") << "Botlevel" << QVariant(0);
    QTest::newRow("Botspeed 500 after a blank, which is layout")
        << ours("Botspeed= 500") << "Botspeed" << QVariant(500);
    // The blank ending the value is part of it, so 500 followed by a blank is not an allowed
    // speed, while Top and Textcolor accept blanks around their values.
    QTest::newRow("Botspeed 500 and a blank after it") << ours("Botspeed=500 ") << "Botspeed" << QVariant(1000);
    QTest::newRow("Turnsound missing") << ours("") << "Turnsound" << QVariant(0);
    QTest::newRow("Turnsound 1") << ours("Turnsound=1") << "Turnsound" << QVariant(1);
    QTest::newRow("Turnsound 2") << ours("Turnsound=2") << "Turnsound" << QVariant(0);
    QTest::newRow("Phrase3 missing") << ours("") << "Phrase3" << QVariant(QString());
    // An empty phrase keeps the default, which the missing row shows is an empty string.
    QTest::newRow("Phrase3 empty keeps the default") << ours("Phrase3=") << "Phrase3" << QVariant(QString());
    QTest::newRow("Phrase3 set") << ours("Phrase3=Nice move!") << "Phrase3" << QVariant("Nice move!");
    QTest::newRow("Phrase9 with the blanks at its end")
        << ours("phrase9= /me waves ") << "Phrase9" << QVariant("/me waves ");
    QTest::newRow("Playsounds missing") << ours("") << "Playsounds" << QVariant(true);
    QTest::newRow("Playsounds false") << ours("Playsounds=false") << "Playsounds" << QVariant(false);
    QTest::newRow("Playsounds FALSE stays on") << ours("Playsounds=FALSE") << "Playsounds" << QVariant(true);
    QTest::newRow("Playsounds 0 stays on") << ours("Playsounds=0") << "Playsounds" << QVariant(true);
    QTest::newRow("Playerphrasesounds missing") << ours("") << "Playerphrasesounds" << QVariant(true);
    QTest::newRow("Playerphrasesounds false")
        << ours("Playerphrasesounds=false") << "Playerphrasesounds" << QVariant(false);
    QTest::newRow("Playerphrasesounds False stays on")
        << ours("Playerphrasesounds=False") << "Playerphrasesounds" << QVariant(true);
    QTest::newRow("section and key in other case")
        << QByteArray("[TESSERINDOMINOES]\nbOtSpEeD=500\n") << "Botspeed" << QVariant(500);
    // Top under another section is ignored, so Top keeps its default.
    QTest::newRow("another program's section is not ours") << QByteArray("[Lobby]\nTop=9\n") << "Top" << QVariant(3);
}

void TestPreferences::reads()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    // Parses in memory, reads the preferences, then compares only the one field the row names.
    QCOMPARE(field(shell::readPreferences(IniFile::parse(text)), key), expected);
}

// Checks the exact keys writePreferences adds and their order. Firsttime and phrases are not
// written here even when set. Textcolor 0x0000FF is written by name as clRed, while 0x123456 is
// written as $00123456. QRect(30, 20, 800, 600) puts x=30 in Left and y=20 in Top. A file without
// the section gets it appended after a blank line.
void TestPreferences::writesKeysInOrder()
{
    Preferences p;
    p.firstTime = false;
    p.textSize = 10;
    p.bounds = QRect(30, 20, 800, 600);
    p.textColour = 0x0000FF;
    p.actionColour = 0x123456;
    p.playToScore = 150;
    p.botSpeedMs = 500;
    p.botLevel = wire::BotLevel::Expert;
    p.turnSound = 1;
    p.phrases[0] = "not written";
    p.playSounds = true;
    p.playerPhraseSounds = false;

    IniFile file = IniFile::parse("[Lobby]\nx=1\n");
    shell::writePreferences(file, p);
    QCOMPARE(file.text(), QByteArray("[Lobby]\nx=1\n\n"
                                     "[Tesserindominoes]\n"
                                     "Textsize=10\n"
                                     "Top=20\n"
                                     "Left=30\n"
                                     "Width=800\n"
                                     "Height=600\n"
                                     "Textcolor=clRed\n"
                                     "Actioncolor=$00123456\n"
                                     "Playtoscore=150\n"
                                     "Botspeed=500\n"
                                     "Botlevel=1\n"
                                     "Turnsound=1\n"
                                     "Playerphrasesounds=false\n"
                                     "Playsounds=true\n"));
}

// Writes through all three writers into a file whose section is in lower case and uses CR LF, then
// parses the text again and expects equal Preferences. Existing keys are changed in place,
// Firsttime to no and Phrase4 to the empty fourth phrase, so the text still starts with them. A
// phrase with a leading slash, one with blanks around an equals and UTF-8 come back unchanged.
void TestPreferences::writtenPreferencesReadBack()
{
    Preferences p;
    p.firstTime = false;
    p.textSize = 14;
    p.bounds = QRect(-5, 7, 1024, 700);
    p.textColour = 0xFFFF00;
    p.actionColour = 0xABCDEF;
    p.playToScore = 55;
    p.botSpeedMs = 2000;
    p.botLevel = wire::BotLevel::Expert;
    p.turnSound = 1;
    p.phrases = {"a", "b", "c", "", "/me grins", "f", "g", u"grüß"_qs, "i = j"};
    p.playSounds = false;
    p.playerPhraseSounds = false;

    IniFile file = IniFile::parse("[tesserindominoes]\r\nFirsttime=yes\r\nPhrase4=old\r\n");
    shell::writePreferences(file, p);
    shell::writePhrases(file, p.phrases);
    shell::writeFirstTimeDone(file);
    const QByteArray text = file.text();
    QVERIFY(text.startsWith("[tesserindominoes]\r\nFirsttime=no\r\nPhrase4=\r\n"));
    QCOMPARE(shell::readPreferences(IniFile::parse(text)), p);
}

// Rows give the last saved bounds and the window's bounds at close, with an empty optional meaning
// nothing is saved. Bounds equal to the last saved ones are not saved, even when larger than the
// work area. Otherwise a width or height larger than the work area is cut by 15 once: 1290 becomes
// 1275, 1400 becomes 1385, and a height of 1000 against 984 becomes 985. A width equal to the work
// area's 1280 is kept.
void TestPreferences::closeRule_data()
{
    QTest::addColumn<QRect>("lastSaved");
    QTest::addColumn<QRect>("current");
    QTest::addColumn<std::optional<QRect>>("saved");
    const QRect last(3, 3, 790, 572);
    using R = std::optional<QRect>;
    QTest::newRow("neither moved nor resized") << last << last << R();
    QTest::newRow("moved") << last << QRect(40, 3, 790, 572) << R(QRect(40, 3, 790, 572));
    QTest::newRow("only the top moved") << last << QRect(3, 9, 790, 572) << R(QRect(3, 9, 790, 572));
    QTest::newRow("resized within the work area") << last << QRect(3, 3, 800, 600) << R(QRect(3, 3, 800, 600));
    QTest::newRow("as wide as the work area") << last << QRect(0, 0, 1280, 600) << R(QRect(0, 0, 1280, 600));
    QTest::newRow("wider by less than 15") << last << QRect(0, 0, 1290, 600) << R(QRect(0, 0, 1275, 600));
    QTest::newRow("wider by more, shrunk once") << last << QRect(0, 0, 1400, 600) << R(QRect(0, 0, 1385, 600));
    QTest::newRow("higher") << last << QRect(0, 0, 800, 1000) << R(QRect(0, 0, 800, 985));
    QTest::newRow("wider and higher") << last << QRect(5, 5, 1300, 1000) << R(QRect(5, 5, 1285, 985));
    QTest::newRow("oversized but unchanged") << QRect(0, 0, 1400, 1000) << QRect(0, 0, 1400, 1000) << R();
}

void TestPreferences::closeRule()
{
    QFETCH(QRect, lastSaved);
    QFETCH(QRect, current);
    QFETCH(std::optional<QRect>, saved);
    // The same work area is used for every row: 1280 wide and 984 high.
    const QRect workArea(0, 0, 1280, 984);
    QCOMPARE(shell::boundsToSaveOnClose(lastSaved, current, workArea), saved);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
