/*
 * Tests a chat widget set that is laid out on a parent board: a read-only history pane, a one-line
 * entry, ten phrase buttons and two pop-up menus. Before each test, init builds a fresh board, a
 * manually advanced scheduler and the chat area. The chat area is wired to one lambda that records
 * every outgoing message in `sent` and another that reads the current `seat`. Tests drive the area
 * through its slots, key presses and mouse clicks, then check the recorded messages and the pane's
 * text blocks, colours and weights through piecesOf.
 */
#include "core/manual_scheduler.h"
#include "shell/chat_area.h"
#include "shell/chat_pane.h"
#include "shell/colour_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <vector>

namespace {

// Both values are given to the chat area in init, so outgoing chats end in the text colour's name
// and actions end in the action colour's hex form.
constexpr quint32 kTextColour = 0x008000;    // "clGreen"
constexpr quint32 kActionColour = 0x123456;  // "$00123456"

// One run of evenly formatted text. bold is true once the font weight reaches QFont::Bold. colour
// is the foreground turned back into the integer form by colourtext::fromQColor, so tests compare
// in the same form the chat area is given.
struct Piece {
    QString text;
    bool bold;
    quint32 colour;
};

// The formatted pieces of one line of the pane.
std::vector<Piece> piecesOf(const QTextBlock &block)
{
    std::vector<Piece> out;
    // Walks the block's fragments in order. A block with no formatted text gives an empty vector,
    // which receivedLine counts as a failure.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        out.push_back({f.text(), f.charFormat().fontWeight() >= QFont::Bold,
                       shell::colourtext::fromQColor(f.charFormat().foreground().color())});
    }
    return out;
}

}  // namespace

class TestChatArea : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void widgetsAtTheirPlaces();
    void sendTyped_data();
    void sendTyped();
    void enterKeyAndPlaceholder();
    void phraseMessages_data();
    void phraseMessages();
    void phraseLock();
    void phraseIgnoredWhenNotLoggedIn();
    void receivedLine_data();
    void receivedLine();
    void zizoRemark_data();
    void zizoRemark();
    void linkClickOpensLink();
    void scrollChatOffKeepsView();
    void historyKeepsNewestLines();
    void ctrlSWithMainMenuTwin();
    void copyPasteClear();

private:
    // Parent sized 783 by 526. The chat area finds or places its children inside it at fixed
    // spots, which widgetsAtTheirPlaces checks.
    std::unique_ptr<QWidget> board;
    std::unique_ptr<core::ManualScheduler> clock;
    std::unique_ptr<shell::ChatArea> chat;
    // Every message the chat area passed to its send callback, in order, as raw bytes.
    std::vector<QByteArray> sent;
    // Read by the chat area through its seat callback on each send. 0 stands for not logged in,
    // and any other number is written into the command, so seat 3 gives CMD_action+3+...
    int seat = 1;
};

void TestChatArea::init()
{
    // Data-driven rows reuse this fixture object, so the recorded messages and the seat must be
    // reset for every row.
    sent.clear();
    seat = 1;
    board = std::make_unique<QWidget>();
    board->setObjectName("panel_board");
    board->resize(783, 526);
    clock = std::make_unique<core::ManualScheduler>();
    // The seat lambda reads the member on each call, so a test can change seat after the area is
    // built. The area keeps a reference to the clock, so the clock is created first.
    chat = std::make_unique<shell::ChatArea>(
        board.get(), *clock, [this](const std::string &m) { sent.push_back(QByteArray::fromStdString(m)); },
        [this] { return seat; });
    chat->setTextColour(kTextColour);
    chat->setActionColour(kActionColour);
    board->show();
}

void TestChatArea::cleanup()
{
    // The chat area goes first because it refers to widgets owned by the board and to the
    // scheduler.
    chat.reset();
    board.reset();
    clock.reset();
}

void TestChatArea::widgetsAtTheirPlaces()
{
    auto *mainchat = board->findChild<QPlainTextEdit *>("mainchat");
    auto *mychat = board->findChild<QLineEdit *>("mychat");
    QVERIFY(mainchat && mychat);
    QCOMPARE(mainchat->geometry(), QRect(356, 389, 421, 113));
    QVERIFY(mainchat->isReadOnly());
    QCOMPARE(mychat->geometry(), QRect(356, 502, 422, 22));
    QCOMPARE(mychat->text(), QString("<Enter Chat Here>"));
    // Left edges of buttons 1 to 10 in order. All buttons share top 369 and size 25x19.
    const int lefts[] = {356, 383, 410, 437, 464, 490, 517, 544, 571, 598};
    for (int n = 1; n <= 10; ++n) {
        auto *b = board->findChild<QPushButton *>(QStringLiteral("b_phrase%1").arg(n));
        QVERIFY2(b, qPrintable(QString::number(n)));
        QCOMPARE(b->geometry(), QRect(lefts[n - 1], 369, 25, 19));
    }
    // Default phrase texts, present before any setPhrase call.
    QCOMPARE(chat->phrase(1), QString("Way To Go!"));
    QCOMPARE(chat->phrase(9), QString("Good Game Everyone!"));
    QVERIFY(board->findChild<QMenu *>("popup_mainchat"));
    QVERIFY(board->findChild<QMenu *>("popup_mychat"));
}

void TestChatArea::sendTyped_data()
{
    QTest::addColumn<int>("mySeat");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("message");  // empty: nothing sent
    QTest::addColumn<QString>("entryAfter");
    // Built with an explicit length of 1 so the single 0xFF byte that ends every outgoing message
    // is kept.
    const QByteArray end("\xFF", 1);
    QTest::newRow("chat") << 1 << "hello"
                          << "CMD_chat+1+hello|clGreen" + end << "";
    QTest::newRow("chat keeps plus") << 2 << "a+b+"
                                     << "CMD_chat+2+a+b+|clGreen" + end << "";
    // Each newline and each carriage return becomes one blank.
    QTest::newRow("line breaks become blanks") << 1 << "a\nb\rc"
                                               << "CMD_chat+1+a b c|clGreen" + end << "";
    // The typed character goes out as its UTF-8 bytes, so the single 0xFF that sendTyped counts
    // can only be the end byte.
    QTest::newRow("utf-8, no end byte") << 1 << QString::fromUtf8("\xC3\xBF") << "CMD_chat+1+\xC3\xBF|clGreen" + end
                                        << "";
    QTest::newRow("me action") << 1 << "/me waves"
                               << "CMD_action+1+waves|$00123456" + end << "";
    QTest::newRow("me alone") << 1 << "/me"
                              << "CMD_action+1+|$00123456" + end << "";
    // Four characters are dropped after the slash command, so "/me waves" loses "/me " and keeps
    // "waves", while "/mewaves" loses its w as well.
    QTest::newRow("me glued loses a letter") << 1 << "/mewaves"
                                             << "CMD_action+1+aves|$00123456" + end << "";
    // The /me match is case-sensitive. Any other slash text is dropped, yet the entry is still
    // cleared.
    QTest::newRow("ME upper case dropped") << 1 << "/ME waves" << QByteArray() << "";
    QTest::newRow("other slash dropped") << 1 << "/quit now" << QByteArray() << "";
    QTest::newRow("empty") << 1 << "" << QByteArray() << "";
    // With seat 0 nothing is sent and the typed text stays in the entry.
    QTest::newRow("not logged in keeps text") << 0 << "hello" << QByteArray() << "hello";
}

void TestChatArea::sendTyped()
{
    QFETCH(int, mySeat);
    QFETCH(QString, typed);
    QFETCH(QByteArray, message);
    QFETCH(QString, entryAfter);
    seat = mySeat;
    chat->mychat()->setText(typed);
    // sendit reads the entry and the seat at this moment, so both are set beforehand.
    chat->sendit();
    if (message.isEmpty()) {
        QVERIFY(sent.empty());
    } else {
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0], message);
        // Exactly one end byte, at the end and nowhere inside.
        QCOMPARE(sent[0].count('\xFF'), 1);
    }
    QCOMPARE(chat->mychat()->text(), entryAfter);
    // Nothing is written locally; the line comes back from the host.
    QVERIFY(chat->mainchat()->document()->isEmpty());
}

void TestChatArea::enterKeyAndPlaceholder()
{
    QLineEdit *entry = chat->mychat();
    entry->setFocus();
    // Return on the entry, which starts out holding the placeholder, sends nothing and leaves the
    // entry empty.
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(sent.empty());  // the placeholder is never sent
    QCOMPARE(entry->text(), QString());

    entry->setText("<Enter Chat Here>");
    // Typing into an entry that shows the placeholder replaces it rather than appending, so the
    // text becomes "hi" alone.
    QTest::keyClicks(entry, "hi");
    QCOMPARE(entry->text(), QString("hi"));
    // Key_Enter sends just like Key_Return and empties the entry afterwards.
    QTest::keyClick(entry, Qt::Key_Enter);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0], QByteArray("CMD_chat+1+hi|clGreen\xFF"));
    QCOMPARE(entry->text(), QString());
}

void TestChatArea::phraseMessages_data()
{
    // Phrases always go out as actions. Plain text gets "says: " in front, and a leading "/me " is
    // replaced. "/medances" has no blank, so it counts as plain text, unlike typed chat, where
    // "/mewaves" is treated as an action.
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("says") << "Way To Go!" << QByteArray("CMD_action+1+says: Way To Go!|$00123456\xFF");
    QTest::newRow("me prefix") << "/me dances" << QByteArray("CMD_action+1+dances|$00123456\xFF");
    QTest::newRow("me without blank") << "/medances" << QByteArray("CMD_action+1+says: /medances|$00123456\xFF");
    // A plus inside the phrase goes through without escaping.
    QTest::newRow("plus and pipe kept") << "a+b" << QByteArray("CMD_action+1+says: a+b|$00123456\xFF");
}

void TestChatArea::phraseMessages()
{
    QFETCH(QString, phrase);
    QFETCH(QByteArray, message);
    chat->setPhrase(4, phrase);
    // setPhrase also puts the phrase text in the button's tool tip.
    QCOMPARE(chat->phraseButton(4)->toolTip(), phrase);
    QTest::mouseClick(chat->phraseButton(4), Qt::LeftButton);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0], message);
}

void TestChatArea::phraseLock()
{
    QTest::mouseClick(chat->phraseButton(1), Qt::LeftButton);
    QCOMPARE(sent.size(), size_t(1));
    // One sent phrase locks every phrase button, so the click on button 2 that follows sends
    // nothing.
    QVERIFY(chat->phrasesLocked());
    QTest::mouseClick(chat->phraseButton(2), Qt::LeftButton);
    // At 1999 ms of scheduler time the lock still holds; the 1 ms added next releases it, so the
    // lock lasts 2000 ms.
    clock->advance(1999);
    chat->sendPhrase(3);
    QCOMPARE(sent.size(), size_t(1));
    clock->advance(1);
    QVERIFY(!chat->phrasesLocked());
    chat->sendPhrase(3);
    QCOMPARE(sent.size(), size_t(2));
    // Phrase 3's default text, sent with the action colour.
    QCOMPARE(sent[1], QByteArray("CMD_action+1+says: Nice Try!|$00123456\xFF"));
    // The new lock is a full one again, not what was left of a repeating timer.
    clock->advance(1999);
    chat->sendPhrase(3);
    QCOMPARE(sent.size(), size_t(2));
}

void TestChatArea::phraseIgnoredWhenNotLoggedIn()
{
    seat = 0;
    // With seat 0 the phrase is neither sent nor locked, so the send at seat 3 that follows goes
    // through at once.
    chat->sendPhrase(1);
    QVERIFY(sent.empty());
    QVERIFY(!chat->phrasesLocked());
    seat = 3;
    chat->sendPhrase(1);
    QCOMPARE(sent.size(), size_t(1));
    QVERIFY(sent[0].startsWith("CMD_action+3+says: "));
}

void TestChatArea::receivedLine_data()
{
    // The body is text, a pipe, then a colour. The colour is taken after the last pipe, so
    // "a|b|clLime" keeps " a|b". Text up to and including the first colon is bold and the rest is
    // regular; text without a colon has no bold head. A missing or unreadable colour gives
    // 0x0000FF.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("head");  // bold
    QTest::addColumn<QString>("tail");  // regular
    QTest::addColumn<quint32>("colour");
    QTest::newRow("chat") << QByteArray("Ann chats: hello|clGreen") << "Ann chats:"
                          << " hello" << quint32(0x008000);
    QTest::newRow("action has no head") << QByteArray("Ann waves|$00FF0000") << ""
                                        << "Ann waves" << quint32(0xFF0000);
    QTest::newRow("no colour is red") << QByteArray("Ann chats: hi") << "Ann chats:"
                                      << " hi" << quint32(0x0000FF);
    QTest::newRow("junk colour is red") << QByteArray("Ann chats: hi|mauve") << "Ann chats:"
                                        << " hi" << quint32(0x0000FF);
    // Only the first colon splits, so "A:" alone is bold.
    QTest::newRow("colon in name") << QByteArray("A:nn chats: x|clBlue") << "A:"
                                   << "nn chats: x" << quint32(0xFF0000);
    QTest::newRow("pipe in text kept") << QByteArray("Ann chats: a|b|clLime") << "Ann chats:"
                                       << " a|b" << quint32(0x00FF00);
    QTest::newRow("plus in text") << QByteArray("Ann chats: 1+1|clBlack") << "Ann chats:"
                                  << " 1+1" << quint32(0);
    QTest::newRow("utf-8") << QByteArray("J\xC3\xB6rg chats: hej|clRed") << QString::fromUtf8("J\xC3\xB6rg chats:")
                           << " hej" << quint32(0x0000FF);
}

void TestChatArea::receivedLine()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(quint32, colour);
    // Block 0 is filled first, so the received line must be appended as block 1 rather than
    // replace what is there.
    chat->addlinetochat("earlier line", shell::kNoticeColour);
    // Every row goes through actionReceived; the bold head depends only on the colon in the text.
    chat->actionReceived(body.toStdString());
    const QTextBlock line = chat->mainchat()->document()->findBlockByNumber(1);
    QCOMPARE(line.text(), head + tail);
    const auto pieces = piecesOf(line);
    QVERIFY(!pieces.empty());
    QString bold, regular;
    for (const Piece &p : pieces) {
        QCOMPARE(p.colour, colour);
        (p.bold ? bold : regular) += p.text;
    }
    QCOMPARE(bold, head);
    QCOMPARE(regular, tail);
    // Showing a received line never sends anything.
    QVERIFY(sent.empty());
}

void TestChatArea::zizoRemark_data()
{
    // When seat 2's caption is exactly "Zizo" and a chat (not an action) arrives, the area asks
    // its random source for a number below 25 and appends the matching remark as a new line. Draw
    // 0 gives no remark.
    QTest::addColumn<QString>("seat2");
    QTest::addColumn<bool>("isChat");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("remark");  // empty: Zizo stays silent
    QTest::newRow("zizo talks") << "Zizo" << true << 5 << "Zizo the bot says: I'm in a glass house.";
    QTest::newRow("zizo last phrase") << "Zizo" << true << 24
                                      << "Zizo the bot says: Are pennies really worth anything?";
    QTest::newRow("draw 0 is silence") << "Zizo" << true << 0 << "";
    QTest::newRow("human seat 2") << "Ann" << true << 5 << "";
    QTest::newRow("name must match exactly") << "zizo" << true << 5 << "";
    QTest::newRow("actions get no remark") << "Zizo" << false << 5 << "";
}

void TestChatArea::zizoRemark()
{
    QFETCH(QString, seat2);
    QFETCH(bool, isChat);
    QFETCH(int, draw);
    QFETCH(QString, remark);
    std::vector<int> bounds;
    // Replaces the random source with one that records each bound and returns the row's fixed
    // draw.
    chat->setRandom([&](int bound) {
        bounds.push_back(bound);
        return draw;
    });
    chat->setSeat2Caption([seat2] { return seat2; });
    if (isChat)
        chat->chatReceived("Ann chats: hi|clBlack");
    else
        chat->actionReceived("Ann waves|clBlack");
    QTextDocument *doc = chat->mainchat()->document();
    if (remark.isEmpty()) {
        // Without a remark, block 1 is only the empty line that follows the last text.
        QVERIFY(doc->findBlockByNumber(1).text().isEmpty());
    } else {
        QCOMPARE(bounds, std::vector<int>{25});
        const QTextBlock line = doc->findBlockByNumber(1);
        QCOMPARE(line.text(), remark);
        // The remark is drawn in the notice colour, not the incoming line's colour.
        for (const Piece &p : piecesOf(line))
            QCOMPARE(p.colour, shell::kNoticeColour);
    }
    // The random source is not asked at all unless seat 2 is "Zizo" and the line is a chat.
    if (seat2 != "Zizo" || !isChat)
        QVERIFY(bounds.empty());
    QVERIFY(sent.empty());  // every window draws its own remark
}

void TestChatArea::linkClickOpensLink()
{
    QStringList opened;
    chat->setLinkOpener([&](const QString &link) { opened << link; });
    chat->addlinetochat("Ann chats: see http://example.com/a). ok", 0);
    QPlainTextEdit *pane = chat->mainchat();
    const QString text = pane->document()->toPlainText();
    // Turns a character index into a point inside the viewport. The 2 px shift moves the click
    // into the character rather than onto its left edge.
    auto pointAt = [&](int index) {
        QTextCursor c(pane->document());
        c.setPosition(index);
        return pane->cursorRect(c).center() + QPoint(2, 0);
    };
    // A click on an ordinary word opens nothing.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pointAt(int(text.indexOf("see")) + 1));
    QVERIFY(opened.isEmpty());
    // A click inside the link passes the opener the link without the trailing ")." and also
    // selects that link in the pane.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pointAt(int(text.indexOf("example")) + 2));
    QCOMPARE(opened, QStringList{"http://example.com/a"});
    QCOMPARE(pane->textCursor().selectedText(), QString("http://example.com/a"));
    // geturlatpos gives nullopt over a word that is not part of a link.
    QCOMPARE(chat->geturlatpos(pointAt(int(text.indexOf("ok")))), std::nullopt);
}

void TestChatArea::scrollChatOffKeepsView()
{
    QScrollBar *bar = chat->mainchat()->verticalScrollBar();
    // 40 lines are enough to make the pane scroll.
    for (int i = 0; i < 40; ++i)
        chat->addlinetochat(QStringLiteral("line %1").arg(i), 0);
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());  // follows the newest line

    chat->toggleScrollChatOff();
    QVERIFY(chat->scrollChatOffAction()->isChecked());
    // With scrolling off, new lines raise the maximum but leave the bar where the reader put it.
    bar->setValue(3);
    const int oldMax = bar->maximum();
    for (int i = 0; i < 10; ++i)
        chat->addlinetochat(QStringLiteral("more %1").arg(i), 0);
    QVERIFY(bar->maximum() > oldMax);
    QCOMPARE(bar->value(), 3);

    // Once toggled back on, the next line moves the view to the bottom again.
    chat->toggleScrollChatOff();
    QVERIFY(!chat->scrollChatOffAction()->isChecked());
    chat->addlinetochat("newest", 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestChatArea::historyKeepsNewestLines()
{
    constexpr int kept = shell::ChatPane::kHistoryLines;
    QPlainTextEdit *pane = chat->mainchat();
    QScrollBar *bar = pane->verticalScrollBar();
    for (int i = 0; i < kept; ++i)
        chat->addlinetochat(QStringLiteral("Ann chats: line %1").arg(i), 0);
    QTextDocument *doc = pane->document();
    QCOMPARE(doc->blockCount(), kept);  // the lines and the empty line after the last
    QCOMPARE(doc->firstBlock().text(), QString("Ann chats: line 1"));

    // Reading older lines while the oldest go: the view stays on its line.
    chat->toggleScrollChatOff();
    // Scrolls up into older lines; shown is the line at the top-left of the viewport.
    bar->setValue(100);
    const QString shown = pane->cursorForPosition(QPoint(0, 0)).block().text();
    for (int i = 0; i < 20; ++i)
        chat->addlinetochat(QStringLiteral("Bob chats: more %1").arg(i), shell::colourtext::kRed);
    QCOMPARE(doc->blockCount(), kept);
    QCOMPARE(doc->firstBlock().text(), QString("Ann chats: line 21"));
    QCOMPARE(pane->cursorForPosition(QPoint(0, 0)).block().text(), shown);
    const QTextBlock newest = doc->lastBlock().previous();
    QCOMPARE(newest.text(), QString("Bob chats: more 19"));
    // The colour passed to addlinetochat colours the whole line, and the "Bob chats:" head is
    // bold.
    QCOMPARE(piecesOf(newest).front().colour, shell::colourtext::kRed);
    QVERIFY(piecesOf(newest).front().bold);

    // Once the line in view has gone, the view shows the oldest line kept.
    for (int i = 0; i < 100; ++i)
        chat->addlinetochat(QStringLiteral("Bob chats: last %1").arg(i), 0);
    // 100 more lines remove the line that was in view, and the bar falls back to 0.
    QCOMPARE(bar->value(), 0);

    // Very long lines: the pane keeps fewer of them, whole, the newest last.
    const QString longLine = "Cy chats: " + QString(1900, u'w');
    // How many long lines, each with its line end, fit in kHistoryChars. Adding one more than that
    // forces trimming by characters rather than by line count.
    const int fit = shell::ChatPane::kHistoryChars / int(longLine.size() + 1);
    for (int i = 0; i <= fit; ++i)
        chat->addlinetochat(longLine + QString::number(i), 0);
    QVERIFY(doc->characterCount() <= shell::ChatPane::kHistoryChars);
    // Whole lines are removed, oldest first, so every short line has gone before any long one.
    QVERIFY(doc->firstBlock().text().startsWith(longLine));  // the short lines went first
    QCOMPARE(doc->lastBlock().previous().text(), longLine + QString::number(fit));
}

void TestChatArea::ctrlSWithMainMenuTwin()
{
    // The Options menu carries a second "Scroll Chat Off" on the same key; one
    // press must toggle the state once, not cancel out as an ambiguous key.
    QAction twin("Scroll Chat Off", board.get());
    twin.setShortcut(QKeySequence("Ctrl+S"));
    board->addAction(&twin);
    // Connects the twin to the same slot, as the main menu's entry is connected.
    connect(&twin, &QAction::triggered, chat.get(), &shell::ChatArea::toggleScrollChatOff);
    QCOMPARE(chat->scrollChatOffAction()->shortcut(), QKeySequence("Ctrl+S"));  // shown in the pop-up
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board.get()));
    // Checked once with the entry focused and once with the pane focused; each press must flip the
    // state exactly once.
    for (QWidget *focus : {static_cast<QWidget *>(chat->mychat()), static_cast<QWidget *>(chat->mainchat())}) {
        const bool before = chat->scrollChatOffAction()->isChecked();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(chat->scrollChatOffAction()->isChecked(), !before);
    }
}

void TestChatArea::copyPasteClear()
{
    QClipboard *clip = QApplication::clipboard();
    chat->addlinetochat("Ann chats: copy me", 0);
    QTextCursor all(chat->mainchat()->document());
    // Selects the whole document, from start to end.
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    chat->mainchat()->setTextCursor(all);
    chat->copySelection();
    // Trimmed because the copied selection can carry the pane's line end.
    QCOMPARE(clip->text().trimmed(), QString("Ann chats: copy me"));

    chat->mychat()->setText("old text");
    // The cursor sits inside the old text, so an insert would have mixed the two texts.
    chat->mychat()->setCursorPosition(3);
    clip->setText("pasted");
    chat->pasteClipboard();
    QCOMPARE(chat->mychat()->text(), QString("pasted"));  // replaces, does not insert

    auto *picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the mime data, which holds an image and no text.
    clip->setMimeData(picture);
    chat->pasteClipboard();
    // A clipboard without text leaves the entry as it was.
    QCOMPARE(chat->mychat()->text(), QString("pasted"));

    chat->clearChat();
    // clearChat leaves the pane with no text at all.
    QVERIFY(chat->mainchat()->document()->toPlainText().isEmpty());
}

QTEST_MAIN(TestChatArea)
#include "test_chat_area.moc"
