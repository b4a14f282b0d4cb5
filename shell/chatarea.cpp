/*
 * Builds the chat of the board itself (pane, entry, ten buttons and three pop-ups) and carries
 * every path through it. Typed lines, phrases and sounds leave through the Sender as built wire
 * messages; received chat and action bodies come in through showReceived and end in addlinetochat,
 * the only writer of the pane. One eventFilter serves the sounds button, the entry and the pane's
 * viewport, told apart by the watched object. A sent phrase sets a lock that a scheduler timer
 * clears two seconds later. Nothing is sent unless myseat is set and returns a positive seat.
 */
#include "shell/chatarea.h"

#include "shell/buttonicons.h"
#include "shell/colourtext.h"
#include "wire/messages.h"
#include "shell/linkfinder.h"
#include "wire/limits.h"
#include "wire/scheduler.h"
#include "wire/game.h"
#include "wire/wire.h"
#include "shell/zizotalk.h"
#include "shell/fonts.h"
#include "shell/zoom.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>

namespace shell {

namespace {

const QString kPlaceholder = QStringLiteral("<Enter Chat Here>");
const QColor kPaneBackground(238, 236, 215);
// How long sendPhrase keeps locked_ set after each phrase.
constexpr int kPhraseLockMs = 2000;  // the editor promises "once every 2 seconds"
// The pane keeps at least this many lines of history. Older ones go a batch
// at a time: removing a line from the top makes the pane place every line
// below it again, so doing it per added line would cost the whole history.
constexpr int kHistoryLines = 3000;
// Trimming waits until the pane holds this many blocks beyond kHistoryLines, then cuts back to
// kHistoryLines in one edit: at 3051 blocks it removes 51.
constexpr int kTrimLines = 50;
// A longer line is shown over several lines of the pane. Laying out a line
// without blanks costs time that grows with the square of its length, so
// this keeps any line's cost proportional to its length, and with the
// history it bounds what the pane keeps.
constexpr int kLineChars = 2 * wire::limits::kChatChars;

// The phrases of buttons 1 to 9 until setPhrase changes them; they live on as the buttons' tips,
// where phrase() reads them back.
const char *const kDefaultPhrases[9] = {
    "Way To Go!", "Good One!", "Nice Try!",         "Excellent!",          "Brilliant!",
    "Wow, WTG!",  "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!",
};
constexpr int kPhraseLefts[10] = {356, 383, 410, 437, 464, 490, 517, 544, 571, 598};
// Button numbers are 1-based, so this button sits at buttons_[kSoundsButton - 1].
constexpr int kSoundsButton = 10;
// The buttons are 25 x 19 with a one-pixel border: the picture fills the inside but for a pixel all round.
constexpr QSize kButtonIcon{21, 15};
QFont paneFont(int points) { return QFont(QStringLiteral("MS Sans Serif"), points); }
// A phrase button shows its phrase as its tip, and a screen reader says it.
void showPhrase(QPushButton *b, const QString &phrase)
{
    // The tip is the phrase's only store: phrase() returns it and sendPhrase sends it.
    b->setToolTip(phrase);
    b->setAccessibleName(QStringLiteral("Say: ") + phrase);
}
// The chatter sounds' captions, in the order of the items wave1 to wave14.
const char *const kChatterSounds[] = {
    "Doh",   "Cough",   "Hello",   "Thank You", "Where have you been?", "Snoring",  "Sneezing",
    "Sorry", "Welcome", "Yeehaa", "Yippee",    "Oh No",                "Applause", "Honk",
};

// The text goes out as UTF-8 after wire::sanitize.
std::string toWire(const QString &text) { return wire::sanitize(text.toUtf8().toStdString()); }

void setBaseColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

}  // namespace

ChatArea::ChatArea(QWidget *board, wire::Scheduler &scheduler, Sender send, std::function<int()> myseat,
                   QObject *parent)
    : QObject(parent), scheduler_(scheduler), send_(std::move(send)), myseat_(std::move(myseat))
{
    // Default source of chance for Zizo's remarks; setRandom replaces it.
    random_ = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
    openLink_ = [](const QString &link) {
        // A bare "www." address has no scheme; the desktop needs one to pick a browser.
        QUrl url(link);
        if (url.scheme().isEmpty())
            url = QUrl::fromUserInput(link);
        QDesktopServices::openUrl(url);
    };
    // The callback stops its own timer, so each start clears the lock once, kPhraseLockMs later.
    lockTimer_ = scheduler_.makeTimer([this] {
        lockTimer_->stop();
        locked_ = false;
    });
    // Order matters: buildMenus parents its menus on widgets made here, and setTextColour writes
    // the entry's palette.
    buildWidgets(board);
    buildMenus();
    setTextColour(colourtext::kBlack);
}

ChatArea::~ChatArea() = default;

void ChatArea::buildWidgets(QWidget *board)
{
    mainchat_ = new QTextBrowser(board);
    mainchat_->setObjectName("mainchat");
    mainchat_->setAccessibleName(QStringLiteral("Table chat"));
    zoom::place(mainchat_, {356, 389, 421, 113});
    mainchat_->setReadOnly(true);
    // Clicks on links are taken in eventFilter, so the browser itself never follows them.
    mainchat_->setOpenLinks(false);
    mainchat_->setUndoRedoEnabled(false);
    mainchat_->document()->setDocumentMargin(5);
    mainchat_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zoom::setFont(mainchat_, paneFont(textSize_));
    // Plain black for text written without a format of its own; addlinetochat gives every line its
    // own colour.
    mainchat_->setTextColor(Qt::black);
    QPalette pal = mainchat_->palette();
    pal.setColor(QPalette::Base, kPaneBackground);
    // The selection stays visible while the entry has the focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    mainchat_->setPalette(pal);
    mainchat_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mainchat_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popupMainchat_->exec(mainchat_->mapToGlobal(pos)); });
    // A scroll area's mouse events arrive at its viewport, so the filter sits there; eventFilter
    // recognises it by this pointer.
    paneViewport_ = mainchat_->viewport();
    paneViewport_->setMouseTracking(true);
    paneViewport_->installEventFilter(this);

    mychat_ = new QLineEdit(board);
    mychat_->setObjectName("mychat");
    mychat_->setAccessibleName(QStringLiteral("Chat message"));
    zoom::place(mychat_, {356, 502, 422, 22});
    mychat_->setFrame(false);
    zoom::setFont(mychat_, fonts::arial(10));
    mychat_->setMaxLength(wire::limits::kChatChars);
    setBaseColour(mychat_, kPaneBackground);
    mychat_->setText(kPlaceholder);
    mychat_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mychat_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popupMychat_->exec(mychat_->mapToGlobal(pos)); });
    // Key presses of the entry go to eventFilter first, for the placeholder, Enter and paste.
    mychat_->installEventFilter(this);

    for (int n = 1; n <= 10; ++n) {
        auto *b = new QPushButton(board);
        b->setObjectName(QStringLiteral("b_phrase%1").arg(n));
        zoom::place(b, {kPhraseLefts[n - 1], 369, 25, 19});
        b->setFlat(true);
        // Clicking a button leaves the keyboard focus in the entry.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet("QPushButton { background: white; border: 1px solid black; }");
        zoom::setIconSize(b, kButtonIcon);
        buttons_[n - 1] = b;
        if (n == kSoundsButton) {
            b->setIcon(buttonicons::sounds());
            b->setToolTip(QStringLiteral("/me waves \"Good-Bye\""));
            b->setAccessibleName(QStringLiteral("Chatter sounds"));
            // The sounds button has no clicked handler; its pop-up opens on a mouse release seen
            // in eventFilter.
            b->installEventFilter(this);
        } else {
            b->setIcon(buttonicons::phrase(n));
            showPhrase(b, QString::fromUtf8(kDefaultPhrases[n - 1]));
            // n is captured by value, so each button sends its own phrase.
            connect(b, &QPushButton::clicked, this, [this, n] { sendPhrase(n); });
        }
    }
}

void ChatArea::buildMenus()
{
    popupMainchat_ = new QMenu(mainchat_);
    popupMainchat_->setObjectName("popup_mainchat");
    QAction *copy = popupMainchat_->addAction("Copy", this, &ChatArea::Copy1Click);
    copy->setObjectName("Copy1");
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetShortcut);
    // A widget-context shortcut works only on widgets the action is added to, so Ctrl+C copies
    // while the pane has the focus.
    mainchat_->addAction(copy);
    QAction *clear = popupMainchat_->addAction("Clear Main Chat", this, &ChatArea::ClearMainChat1Click);
    clear->setObjectName("ClearMainChat1");
    popupMainchat_->addSeparator();
    scrollChatOff_ = popupMainchat_->addAction("Scroll Chat Off");
    scrollChatOff_->setObjectName("ScrollChatOff1");
    scrollChatOff_->setCheckable(true);
    // The key is shown here but works through the Options menu's twin item:
    // two window-wide actions on one key would cancel each other out.
    scrollChatOff_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    scrollChatOff_->setShortcutContext(Qt::WidgetShortcut);

    popupMychat_ = new QMenu(mychat_);
    popupMychat_->setObjectName("popup_mychat");
    QAction *paste = popupMychat_->addAction("Paste", this, &ChatArea::Paste1Click);
    paste->setObjectName("Paste1");
    // Ctrl+V itself is caught in eventFilter so it replaces the entry like the menu does.
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    paste->setShortcutContext(Qt::WidgetShortcut);

    popupSounds_ = new QMenu(buttons_[kSoundsButton - 1]);
    popupSounds_->setObjectName("popup_sounds");
    QAction *cancel = popupSounds_->addAction("<Cancel>");
    cancel->setObjectName("Cancel1");
    // Tag 0 marks <Cancel>; nothing is connected to it, so choosing it only closes the menu.
    cancel->setData(0);
    int tag = 0;
    for (const char *name : kChatterSounds) {
        QAction *wave = popupSounds_->addAction(QString::fromUtf8(name));
        // ++tag numbers the items 1 to 14 in kChatterSounds order; each lambda keeps its own tag.
        wave->setObjectName(QStringLiteral("wave%1").arg(++tag));
        wave->setData(tag);
        wave->setToolTip(wave->text());
        connect(wave, &QAction::triggered, this, [this, tag] { wave1Click(tag); });
    }
}

// False when no myseat function was given or it returns 0 or less.
bool ChatArea::loggedIn() const { return myseat_ && myseat_() > 0; }

namespace {

// Inserts text at c, starting a new line of the pane whenever the current
// one is full. Returns how many lines it started.
int insertFolded(QTextCursor &c, QStringView text, const QTextCharFormat &fmt)
{
    // room counts what the current block already holds, so a tail goes on filling the block its
    // head began. Example: with kLineChars - 3 characters in the block, three characters go in,
    // then the next pass finds room 0 and starts a block. Empty text starts nothing.
    int started = 0;
    while (!text.isEmpty()) {
        const qsizetype room = kLineChars - (c.position() - c.block().position());
        if (room <= 0) {
            c.insertBlock(QTextBlockFormat(), fmt);
            ++started;
            continue;
        }
        c.insertText(text.left(room).toString(), fmt);
        text = text.mid(room);
    }
    return started;
}

}  // namespace

// Painting is held off until the edit, trimming and scrolling are done, and the viewport is
// repainted once at the end.
void ChatArea::addlinetochat(const QString &line, quint32 colour)
{
    mainchat_->setUpdatesEnabled(false);
    QTextDocument *doc = mainchat_->document();
    const bool keepView = scrollChatOff_->isChecked();
    QScrollBar *bar = mainchat_->verticalScrollBar();
    const QTextCursor oldCursor = mainchat_->textCursor();
    // The view is kept by its first line, which moves up when old lines go.
    int firstNumber = 0;
    qreal firstOffset = 0;
    if (keepView) {
        // The block at the viewport's top left is the first line shown.
        const QTextBlock firstShown = mainchat_->cursorForPosition(QPoint(0, 0)).block();
        firstNumber = firstShown.blockNumber();
        // The scroll value is in pixels, so this is how far into that block the view has scrolled.
        firstOffset = bar->value() - doc->documentLayout()->blockBoundingRect(firstShown).top();
    }
    // Compared with the count after trimming to learn how many old blocks went.
    const int linesBefore = doc->blockCount();

    // The head runs up to and including the first colon and is bold. Example: "Ann: hi:there"
    // gives head "Ann:" and tail " hi:there"; a line without a colon is all tail.
    const qsizetype colon = line.indexOf(u':');
    const QStringView head = colon >= 0 ? QStringView(line).left(colon + 1) : QStringView();
    const QStringView tail = colon >= 0 ? QStringView(line).mid(colon + 1) : QStringView(line);

    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    QTextCharFormat fmt;
    fmt.setForeground(colourtext::toQColor(colour));
    fmt.setFontWeight(QFont::Bold);
    int started = insertFolded(c, head, fmt);
    fmt.setFontWeight(QFont::Normal);
    started += insertFolded(c, tail, fmt);
    // Each line is closed by a fresh block, so the next line starts on its own; that block counts
    // as started too.
    c.insertBlock(QTextBlockFormat(), fmt);
    ++started;
    c.endEditBlock();
    // A change of its own: one edit from the top to the new line would have
    // the pane lay out every line again.
    if (doc->blockCount() > kHistoryLines + kTrimLines) {
        QTextCursor old(doc);
        // Selects from the start over blockCount - kHistoryLines blocks, leaving exactly
        // kHistoryLines.
        old.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, doc->blockCount() - kHistoryLines);
        old.removeSelectedText();
    }

    if (keepView) {
        mainchat_->setTextCursor(oldCursor);
        // Example: 3050 blocks before, 2 started, 3000 after trimming gives 52 dropped, so a first
        // line numbered 100 is now number 48.
        const int dropped = linesBefore + started - doc->blockCount();
        const QTextBlock first = doc->findBlockByNumber(firstNumber - dropped);
        // When the line the view started on was itself removed, the view goes to the top.
        bar->setValue(firstNumber < dropped || !first.isValid()
                          ? 0
                          : int(doc->documentLayout()->blockBoundingRect(first).top() + firstOffset));
    } else {
        // Without Scroll Chat Off the cursor goes to the end and the view to the newest line.
        mainchat_->setTextCursor(c);
        bar->setValue(bar->maximum());
    }
    mainchat_->setUpdatesEnabled(true);
    mainchat_->viewport()->update();
}

void ChatArea::showReceived(std::string_view fields)
{
    // The colour is always the last thing in the line; text may hold "|" too.
    const auto bar = fields.rfind('|');
    if (bar == std::string_view::npos) {
        // A body without any bar is shown whole, in red.
        addlinetochat(QString::fromUtf8(fields.data(), qsizetype(fields.size())), colourtext::kRed);
        return;
    }
    // A colour field that does not parse falls back to red as well.
    const quint32 colour = colourtext::fromText(fields.substr(bar + 1)).value_or(colourtext::kRed);
    addlinetochat(QString::fromUtf8(fields.data(), qsizetype(bar)), colour);
}

void ChatArea::chatReceived(std::string_view fields)
{
    showReceived(fields);
    // Zizo answers only while seat 2's caption is the computer's name; klottalk makes the same
    // check itself.
    if (seat2Caption_ && seat2Caption_() == QLatin1String(wire::kComputerName.data(), qsizetype(wire::kComputerName.size())))
        klottalk();
}

void ChatArea::actionReceived(std::string_view fields) { showReceived(fields); }

void ChatArea::klottalk()
{
    if (!seat2Caption_ || seat2Caption_() != QLatin1String(wire::kComputerName.data(), qsizetype(wire::kComputerName.size())))
        return;
    // remark may give nothing for a draw, and then nothing is shown; a remark is shown locally
    // only, never sent.
    if (auto line = zizotalk::remark(random_(zizotalk::kDraws)))
        addlinetochat(*line, colourtext::kBlue);
}

void ChatArea::setSeat2Caption(std::function<QString()> caption) { seat2Caption_ = std::move(caption); }
void ChatArea::setRandom(Random random) { random_ = std::move(random); }
void ChatArea::setLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }

void ChatArea::sendit()
{
    // While logged out the entry keeps its text.
    if (!loggedIn())
        return;
    const QString text = mychat_->text();
    if (text.isEmpty())
        return;
    // Text without a leading slash goes out as chat in the text colour; "/me" sends the rest from
    // index 4 as an action; any other slash text sends nothing but is still cleared.
    if (!text.startsWith(u'/'))
        send_(wire::build(wire::msg::Chat{myseat_(), wire::msg::withColour(toWire(text), colourtext::toText(textColour_))}));
    else if (text.left(3) == QLatin1String("/me"))
        sendAction(text.mid(4));
    mychat_->clear();
}

void ChatArea::sendAction(const QString &text)
{
    // Actions, whether typed or from phrases, carry the action colour.
    send_(wire::build(wire::msg::Action{myseat_(), wire::msg::withColour(toWire(text), colourtext::toText(actionColour_))}));
}

void ChatArea::sendPhrase(int n)
{
    // Out-of-range buttons, the lock and being logged out each make a click do nothing, and then
    // no lock is set.
    if (n < 1 || n > 9 || locked_ || !loggedIn())
        return;
    const QString text = phrase(n);
    // A phrase starting "/me " goes out as that action; any other is sent as an action of "says: "
    // followed by the phrase, e.g. "says: Good One!".
    if (text.startsWith(QLatin1String("/me ")))
        sendAction(text.mid(4));
    else
        sendAction(QStringLiteral("says: ") + text);
    locked_ = true;
    lockTimer_->start(kPhraseLockMs);
}

bool ChatArea::phrasesLocked() const { return locked_; }

void ChatArea::b_phrase10MouseUp()
{
    const QPushButton *b = buttons_[kSoundsButton - 1];
    // popup does not wait for a choice; the chosen item's triggered signal sends the sound.
    popupSounds_->popup(b->mapToGlobal(QPoint(b->width(), b->height())));
}

void ChatArea::wave1Click(int tag)
{
    // Beyond being logged in, the seat must pass wire::isSeat.
    if (tag == 0 || !loggedIn() || !wire::isSeat(myseat_()))
        return;
    send_(wire::build(wire::msg::PlaySound{myseat_(), tag}));
}

QMenu *ChatArea::soundsMenu() const { return popupSounds_; }

QString ChatArea::phrase(int n) const
{
    // Reads the stored tip; numbers outside 1 to 9, the sounds button included, give an empty
    // string.
    return (n >= 1 && n <= 9) ? buttons_[n - 1]->toolTip() : QString();
}

void ChatArea::setPhrase(int n, const QString &text)
{
    if (n >= 1 && n <= 9)
        showPhrase(buttons_[n - 1], text);
}

void ChatArea::TextColorClick()
{
    const QColor c = QColorDialog::getColor(colourtext::toQColor(textColour_), mainchat_->window(),
                                            "Text Color");
    // The dialog returns an invalid colour when cancelled; the colour and settings are then left
    // alone.
    if (!c.isValid())
        return;
    setTextColour(colourtext::fromQColor(c));
    emit settingsChanged();
}

void ChatArea::ActionColorClick()
{
    const QColor c = QColorDialog::getColor(colourtext::toQColor(actionColour_), mainchat_->window(),
                                            "Action Color");
    if (c.isValid())
        setActionColour(colourtext::fromQColor(c));
    emit settingsChanged();  // saved even when the dialog was cancelled
}

void ChatArea::setTextColour(quint32 colour)
{
    textColour_ = colour;
    // The text colour is also the entry's font colour, so typing shows the colour the line will be
    // sent in.
    QPalette pal = mychat_->palette();
    pal.setColor(QPalette::Text, colourtext::toQColor(colour));
    mychat_->setPalette(pal);
}

// Only stored; sendAction reads it for each action.
void ChatArea::setActionColour(quint32 colour) { actionColour_ = colour; }
quint32 ChatArea::textColour() const { return textColour_; }
quint32 ChatArea::actionColour() const { return actionColour_; }
int ChatArea::textSize() const { return textSize_; }

void ChatArea::setTextSize(int points)
{
    // Zero and negative sizes are ignored and the font stays as it is.
    if (points <= 0)
        return;
    textSize_ = points;
    zoom::setFont(mainchat_, paneFont(points));
}

// Triggering toggles the checkable action, as a click on the item does.
void ChatArea::ScrollChatOff1Click() { scrollChatOff_->trigger(); }

void ChatArea::ClearMainChat1Click()
{
    mainchat_->clear();
    // The focus returns to the entry so typing can go on.
    mychat_->setFocus();
}

void ChatArea::Copy1Click()
{
    const QTextCursor c = mainchat_->textCursor();
    // Only plain text is copied, and nothing when no selection exists.
    if (c.hasSelection())
        QApplication::clipboard()->setText(c.selection().toPlainText());
}

void ChatArea::Paste1Click()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Replaces the entry's whole text, as Ctrl+V does through eventFilter.
    if (data && data->hasText())
        mychat_->setText(data->text());
}

QAction *ChatArea::scrollChatOffAction() { return scrollChatOff_; }
QTextBrowser *ChatArea::mainchat() const { return mainchat_; }
QLineEdit *ChatArea::mychat() const { return mychat_; }
QPushButton *ChatArea::phraseButton(int n) const
{
    // Unlike phrase(), this reaches button 10 as well; other numbers give null.
    return (n >= 1 && n <= 10) ? buttons_[n - 1] : nullptr;
}

std::optional<linkfinder::Link> ChatArea::linkUnder(const QPoint &viewportPos) const
{
    // Links never cross a line, so only the line under the point is searched.
    const QTextCursor at = mainchat_->cursorForPosition(viewportPos);
    const QTextBlock block = at.block();
    // linkAt works on the block's own text; start is then made a document position so a caller can
    // select the link.
    auto link = linkfinder::linkAt(block.text(), at.position() - block.position());
    if (link)
        link->start += block.position();
    return link;
}

std::optional<QString> ChatArea::geturlatpos(const QPoint &viewportPos) const
{
    if (auto link = linkUnder(viewportPos))
        return link->text;
    return std::nullopt;
}

void ChatArea::mainchatMouseMove(const QPoint &pos)
{
    // A hand over a link, the text cursor elsewhere.
    mainchat_->viewport()->setCursor(linkUnder(pos) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool ChatArea::mainchatMouseDown(const QPoint &pos)
{
    const auto link = linkUnder(pos);
    if (!link)
        return false;
    // The link is selected before it is opened, so it shows which link was taken.
    QTextCursor c(mainchat_->document());
    c.setPosition(link->start);
    c.setPosition(link->start + int(link->text.size()), QTextCursor::KeepAnchor);
    mainchat_->setTextCursor(c);
    openLink_(link->text);
    return true;
}

bool ChatArea::eventFilter(QObject *watched, QEvent *event)
{
    // A release counts only inside the button, so dragging off it opens no menu.
    if (watched == buttons_[kSoundsButton - 1] && event->type() == QEvent::MouseButtonRelease) {
        if (buttons_[kSoundsButton - 1]->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            b_phrase10MouseUp();
    } else if (watched == mychat_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (mychat_->text() == kPlaceholder)
            mychat_->clear();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            sendit();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            Paste1Click();
            return true;
        }
    } else if (watched == paneViewport_) {  // the pane itself may be half destroyed here
        auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
        switch (event->type()) {
        case QEvent::MouseMove:
            mainchatMouseMove(mouse()->position().toPoint());
            break;
        case QEvent::MouseButtonPress:
            if (mouse()->button() == Qt::LeftButton && mainchatMouseDown(mouse()->position().toPoint()))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            // After any click in the pane the focus returns to the entry.
            mychat_->setFocus();
            break;
        default:
            break;
        }
    }
    // Only Enter, paste and a left press on a link are swallowed; everything else goes on as
    // usual.
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
