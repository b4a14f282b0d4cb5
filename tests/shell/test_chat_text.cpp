/*
 * Tests three chat helpers directly, without a QApplication: converting colours between 32-bit
 * integers, their text forms and QColor; finding links in single words and in running text; and
 * the table of bot remarks picked by draw number. The slots share no state, and each one checks a
 * helper against fixed inputs and expected outputs.
 */
#include "shell/colour_text.h"
#include "shell/link_finder.h"
#include "shell/zizo_talk.h"

#include <QTest>

#include <optional>

// Lets std::optional<quint32> be used as a QTest data column, so a row can expect no colour.
Q_DECLARE_METATYPE(std::optional<quint32>)

class TestChatText : public QObject {
    Q_OBJECT
private slots:
    void colourToText_data();
    void colourToText();
    void colourFromText_data();
    void colourFromText();
    void colourRoundTrip();
    void qcolourByteOrder();
    void linkInWord_data();
    void linkInWord();
    void linksInText();
    void zizoRemarks();
};

void TestChatText::colourToText_data()
{
    // Colours with a name become that name. Any other value becomes "$" and all eight upper-case
    // hex digits, high byte included, so 0x123456 becomes $00123456. The low byte is red.
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("black") << quint32(0x000000) << "clBlack";
    QTest::newRow("red is low byte") << quint32(0x0000FF) << "clRed";
    QTest::newRow("blue is third byte") << quint32(0xFF0000) << "clBlue";
    QTest::newRow("maroon") << quint32(0x000080) << "clMaroon";
    QTest::newRow("navy") << quint32(0x800000) << "clNavy";
    QTest::newRow("silver") << quint32(0xC0C0C0) << "clSilver";
    QTest::newRow("aqua") << quint32(0xFFFF00) << "clAqua";
    QTest::newRow("white") << quint32(0xFFFFFF) << "clWhite";
    QTest::newRow("unnamed") << quint32(0x123456) << "$00123456";
    QTest::newRow("upper-case hex") << quint32(0xABCDEF) << "$00ABCDEF";
    QTest::newRow("high byte kept") << quint32(0xFFFFFFFF) << "$FFFFFFFF";
}

void TestChatText::colourToText()
{
    QFETCH(quint32, colour);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(shell::colourtext::toText(colour)), text);
}

void TestChatText::colourFromText_data()
{
    QTest::addColumn<QString>("text");
    // Accepted forms are: "cl" names in any letter case; "$" with up to eight hex digits; or a
    // decimal number, where a negative one wraps, so "-1" gives 0xFFFFFFFF. Blanks, a sign after
    // "$", too many digits or too large a value, and trailing junk all give no colour.
    QTest::addColumn<std::optional<quint32>>("colour");
    using C = std::optional<quint32>;
    QTest::newRow("name") << "clRed" << C(0x0000FF);
    QTest::newRow("lower case name") << "clblue" << C(0xFF0000);
    QTest::newRow("upper case name") << "CLLIME" << C(0x00FF00);
    QTest::newRow("mixed case name") << "ClFuChSiA" << C(0xFF00FF);
    QTest::newRow("dollar hex 8") << "$0000FF" << C(0x0000FF);
    QTest::newRow("dollar hex lower") << "$ff0000" << C(0xFF0000);
    QTest::newRow("dollar hex full") << "$FFFFFFFF" << C(0xFFFFFFFF);
    QTest::newRow("decimal") << "16711680" << C(0xFF0000);
    QTest::newRow("decimal zero") << "0" << C(0);
    QTest::newRow("negative decimal") << "-1" << C(0xFFFFFFFF);
    QTest::newRow("empty") << "" << C();
    QTest::newRow("plain word") << "red" << C();
    QTest::newRow("name with blank") << "clRed " << C();
    QTest::newRow("leading blank") << " 12" << C();
    QTest::newRow("dollar alone") << "$" << C();
    QTest::newRow("dollar junk") << "$GG" << C();
    QTest::newRow("dollar sign") << "$-1" << C();
    QTest::newRow("hex overflow") << "$123456789" << C();
    QTest::newRow("decimal overflow") << "4294967296" << C();
    QTest::newRow("decimal junk tail") << "12a" << C();
    // A whole message tail is rejected, so callers must split at the pipe before parsing.
    QTest::newRow("cut message tail") << "b|clRed" << C();
}

void TestChatText::colourFromText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<quint32>, colour);
    QCOMPARE(shell::colourtext::fromText(text.toStdString()), colour);
}

void TestChatText::colourRoundTrip()
{
    // Whatever toText writes, a name or a hex form, must parse back to the same value.
    for (quint32 c : {0x000000u, 0x808080u, 0x010203u, 0xFFFFFEu, 0xFF00FFu})
        QCOMPARE(shell::colourtext::fromText(shell::colourtext::toText(c)), std::optional<quint32>(c));
}

void TestChatText::qcolourByteOrder()
{
    // The integer's low byte is red, so 0x123456 maps to red 0x56, green 0x34, blue 0x12, and
    // fromQColor reverses the mapping.
    QCOMPARE(shell::colourtext::toQColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(shell::colourtext::toQColor(0x123456), QColor(0x56, 0x34, 0x12));
    QCOMPARE(shell::colourtext::fromQColor(QColor(0x56, 0x34, 0x12)), quint32(0x123456));
}

void TestChatText::linkInWord_data()
{
    QTest::addColumn<QString>("word");
    // A link begins at a known prefix matched in any case, keeps the case as written, and loses
    // trailing brackets and punctuation. A prefix with nothing after it is no link.
    QTest::addColumn<QString>("link");  // empty: no link
    QTest::newRow("plain") << "http://example.com/"
                           << "http://example.com/";
    QTest::newRow("bracket and stop dropped") << "http://example.com/a)."
                                              << "http://example.com/a";
    QTest::newRow("inside brackets") << "(www.example.com)."
                                     << "www.example.com";
    QTest::newRow("bare prefix") << "http://"
                                 << "";
    QTest::newRow("prefix and punctuation") << "http://)."
                                            << "";
    QTest::newRow("case kept") << "HTTP://Example.COM"
                               << "HTTP://Example.COM";
    QTest::newRow("mailto") << "mailto:ann@example.org,"
                            << "mailto:ann@example.org";
    QTest::newRow("news") << "news:comp.lang!"
                          << "news:comp.lang";
    QTest::newRow("earlier prefix wins") << "x-www.a-http://b.c"
                                         << "http://b.c";
    QTest::newRow("ftp with digits") << "ftp://10.0.0.1:21"
                                     << "ftp://10.0.0.1:21";
    QTest::newRow("no prefix") << "example.com"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("www alone") << "www."
                               << "";
    // Lower-casing some letters lengthens them; the link must still be cut from the word as written.
    QTest::newRow("before a widening letter") << QString(QChar(0x130)) + "www.ab.c"
                                              << "www.ab.c";
    // The letter inside the link is kept as written, and the link is returned whole.
    QTest::newRow("widening letter inside")
        << QString("http://a") + QChar(0x130) + "b/x" << QString("http://a") + QChar(0x130) + "b/x";
}

void TestChatText::linkInWord()
{
    QFETCH(QString, word);
    QFETCH(QString, link);
    const auto found = shell::linkfinder::linkInWord(word);
    QCOMPARE(found.value_or(QString()), link);
    // has_value must match the expected text, so a found link is never empty.
    QCOMPARE(found.has_value(), !link.isEmpty());
}

void TestChatText::linksInText()
{
    using shell::linkfinder::linksIn;
    const QString text = "Ann chats: see http://a.org/x). ok\nnext";
    // Returns each link with its start index in the whole text. The line break at the end closes
    // the word before "next".
    const auto links = linksIn(text);
    QCOMPARE(links.size(), size_t(1));
    QCOMPARE(links[0].text, QString("http://a.org/x"));
    QCOMPARE(links[0].start, int(text.indexOf("http")));
    // The start counts in the text as written, even after a letter that lower-cases longer.
    const QString wide = QString(QChar(0x130)) + " (" + QChar(0x130) + "www.ab.c)";
    const auto inWide = linksIn(wide);
    QCOMPARE(inWide.size(), size_t(1));
    QCOMPARE(inWide[0].start, int(wide.indexOf("www")));
    QCOMPARE(inWide[0].text, QString("www.ab.c"));
    // One link in each word, blanks and line ends between them.
    const QString two = "  www.a.b\tmailto:x@y  http://\nftp://h/ ";
    const auto both = linksIn(two);
    QCOMPARE(both.size(), size_t(3));
    QCOMPARE(both[0].start, 2);
    QCOMPARE(both[1].text, QString("mailto:x@y"));
    QCOMPARE(both[2].start, int(two.indexOf("ftp")));
    // Empty text and text without a prefix give no links.
    QVERIFY(linksIn("").empty());
    QVERIFY(linksIn("no links here").empty());
}

void TestChatText::zizoRemarks()
{
    // Draws outside 1 to kDraws - 1, and draw 0 in particular, give no remark.
    QVERIFY(!shell::zizotalk::remark(0));
    QVERIFY(!shell::zizotalk::remark(shell::zizotalk::kDraws));
    QVERIFY(!shell::zizotalk::remark(-1));
    QCOMPARE(*shell::zizotalk::remark(1), QString("Zizo the bot says: I need a Pepsi"));
    QCOMPARE(*shell::zizotalk::remark(9), QString("Zizo the bot says: My favorite games is Marbolo."));
    QCOMPARE(*shell::zizotalk::remark(24), QString("Zizo the bot says: Are pennies really worth anything?"));
    for (int draw = 1; draw < shell::zizotalk::kDraws; ++draw)
        QVERIFY(shell::zizotalk::remark(draw)->size() > QString("Zizo the bot says: ").size());
}

QTEST_APPLESS_MAIN(TestChatText)
#include "test_chat_text.moc"
