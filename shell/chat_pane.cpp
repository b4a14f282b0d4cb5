#include "shell/chat_pane.h"

#include "shell/colour_text.h"
#include "shell/link_finder.h"
#include "shell/zoom.h"
#include "wire/limits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace shell {

namespace {

const QColor kPaneBackground(238, 236, 215);
constexpr QRect kPlace{356, 389, 421, 113};
constexpr int kInnerBorder = 5;
// A longer line is shown over several lines of the pane. Laying out a line
// without blanks costs time that grows with the square of its length, so
// this keeps any line's cost proportional to its length, and with the
// history it bounds what the pane keeps.
constexpr int kLineChars = 2 * wire::limits::kChatChars;

QFont paneFont(int points) { return QFont(QStringLiteral("MS Sans Serif"), points); }

// The pieces of a line, each shown on a line of the pane of its own; a
// piece never ends between the two halves of a character.
std::vector<QStringView> folded(QStringView line)
{
    std::vector<QStringView> pieces;
    do {
        qsizetype size = std::min<qsizetype>(kLineChars, line.size());
        if (size < line.size() && line.at(size - 1).isHighSurrogate())
            --size;
        pieces.push_back(line.left(size));
        line = line.mid(size);
    } while (!line.isEmpty());
    return pieces;
}

// Inserts one piece of a line at c: bold up to headEnd (counted in the
// piece), and every link in it marked as an anchor that holds the link.
void insertPiece(QTextCursor &c, QStringView piece, qsizetype headEnd, const QTextCharFormat &base)
{
    const QString text = piece.toString();
    const std::vector<linkfinder::Link> links = linkfinder::linksIn(text);
    std::vector<qsizetype> cuts{0, text.size()};
    if (headEnd > 0 && headEnd < text.size())
        cuts.push_back(headEnd);
    for (const linkfinder::Link &link : links) {
        cuts.push_back(link.start);
        cuts.push_back(link.start + link.text.size());
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const qsizetype from = cuts[i];
        QTextCharFormat fmt = base;
        fmt.setFontWeight(from < headEnd ? QFont::Bold : QFont::Normal);
        const auto link = std::find_if(links.begin(), links.end(), [from](const linkfinder::Link &l) {
            return from >= l.start && from < l.start + l.text.size();
        });
        if (link != links.end()) {
            fmt.setAnchor(true);
            fmt.setAnchorHref(link->text);
        }
        c.insertText(text.mid(from, cuts[i + 1] - from), fmt);
    }
}

// The span of the link href around position `at` of its line: the one run
// of characters that carry it, whatever weights they are shown in.
std::pair<int, int> linkSpan(const QTextBlock &line, int at, const QString &href)
{
    int start = -1;
    int end = -1;
    for (auto it = line.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().anchorHref() == href) {
            if (start < 0 || f.position() != end)
                start = f.position();
            end = f.position() + f.length();
        } else if (start >= 0 && at >= start && at <= end) {
            break;
        }
    }
    return {start, end};
}

}  // namespace

ChatPane::ChatPane(QWidget *board, QObject *parent) : QObject(parent)
{
    openLink_ = [](const QString &link) {
        // A bare "www." address has no scheme; the desktop needs one to pick a browser.
        QUrl url(link);
        if (url.scheme().isEmpty())
            url = QUrl::fromUserInput(link);
        QDesktopServices::openUrl(url);
    };
    mainchat_ = new QPlainTextEdit(board);
    mainchat_->setObjectName("mainchat");
    mainchat_->setAccessibleName(QStringLiteral("Table chat"));
    zoom::place(mainchat_, kPlace);
    mainchat_->setReadOnly(true);
    mainchat_->setUndoRedoEnabled(false);
    mainchat_->document()->setDocumentMargin(kInnerBorder);
    mainchat_->setMaximumBlockCount(kHistoryLines);
    mainchat_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zoom::setFont(mainchat_, paneFont(textSize_));
    QPalette pal = mainchat_->palette();
    pal.setColor(QPalette::Base, kPaneBackground);
    pal.setColor(QPalette::Text, Qt::black);
    // The selection stays visible while the entry has the focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    mainchat_->setPalette(pal);
    mainchat_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mainchat_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popup_->exec(mainchat_->mapToGlobal(pos)); });
    viewport_ = mainchat_->viewport();
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
    buildMenu();
}

void ChatPane::buildMenu()
{
    popup_ = new QMenu(mainchat_);
    popup_->setObjectName("popup_mainchat");
    QAction *copy = popup_->addAction("Copy", this, &ChatPane::copySelection);
    copy->setObjectName("Copy1");
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetShortcut);
    mainchat_->addAction(copy);
    QAction *clear = popup_->addAction("Clear Main Chat", this, &ChatPane::clearChat);
    clear->setObjectName("ClearMainChat1");
    popup_->addSeparator();
    scrollChatOff_ = popup_->addAction("Scroll Chat Off");
    scrollChatOff_->setObjectName("ScrollChatOff1");
    scrollChatOff_->setCheckable(true);
    // The key is shown here but works through the Options menu's twin item:
    // two window-wide actions on one key would cancel each other out.
    scrollChatOff_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    scrollChatOff_->setShortcutContext(Qt::WidgetShortcut);
}

void ChatPane::addlinetochat(const QString &line, quint32 colour)
{
    mainchat_->setUpdatesEnabled(false);
    QTextDocument *doc = mainchat_->document();
    QScrollBar *bar = mainchat_->verticalScrollBar();
    const bool keepView = scrollChatOff_->isChecked();
    const QTextCursor oldCursor = mainchat_->textCursor();
    // The view is kept by its first line, which moves up as old lines go.
    int firstNumber = 0;
    int lineInFirst = 0;
    if (keepView) {
        const QTextBlock first = doc->findBlockByLineNumber(bar->value());
        firstNumber = first.blockNumber();
        lineInFirst = bar->value() - first.firstLineNumber();
    }
    const int linesBefore = doc->blockCount();

    const qsizetype colon = line.indexOf(u':');
    qsizetype headEnd = colon >= 0 ? colon + 1 : 0;
    QTextCharFormat fmt;
    fmt.setForeground(colourtext::toQColor(colour));
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    int started = 0;
    for (QStringView piece : folded(line)) {
        if (started++ > 0)
            c.insertBlock(QTextBlockFormat(), fmt);
        insertPiece(c, piece, headEnd, fmt);
        headEnd = std::max<qsizetype>(0, headEnd - piece.size());
    }
    c.insertBlock(QTextBlockFormat(), fmt);
    c.endEditBlock();  // the oldest lines beyond kHistoryLines go here
    while (doc->characterCount() > kHistoryChars && doc->blockCount() > 1) {
        QTextCursor oldest(doc);
        oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        oldest.removeSelectedText();
    }

    if (keepView) {
        mainchat_->setTextCursor(oldCursor);
        const int dropped = linesBefore + started - doc->blockCount();
        const QTextBlock first = doc->findBlockByNumber(firstNumber - dropped);
        bar->setValue(firstNumber < dropped || !first.isValid() ? 0 : first.firstLineNumber() + lineInFirst);
    } else {
        mainchat_->setTextCursor(c);
        bar->setValue(bar->maximum());
    }
    mainchat_->setUpdatesEnabled(true);
    mainchat_->viewport()->update();
}

void ChatPane::setLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }
void ChatPane::setFocusAfterUse(QWidget *widget) { focusAfterUse_ = widget; }
int ChatPane::textSize() const { return textSize_; }

void ChatPane::setTextSize(int points)
{
    if (points <= 0)
        return;
    textSize_ = points;
    zoom::setFont(mainchat_, paneFont(points));
}

void ChatPane::toggleScrollChatOff() { scrollChatOff_->trigger(); }

void ChatPane::clearChat()
{
    mainchat_->clear();
    if (focusAfterUse_)
        focusAfterUse_->setFocus();
}

void ChatPane::copySelection()
{
    const QTextCursor c = mainchat_->textCursor();
    if (c.hasSelection())
        QApplication::clipboard()->setText(c.selection().toPlainText());
}

QAction *ChatPane::scrollChatOffAction() const { return scrollChatOff_; }
QPlainTextEdit *ChatPane::mainchat() const { return mainchat_; }

std::optional<QString> ChatPane::geturlatpos(const QPoint &viewportPos) const
{
    const QString href = mainchat_->anchorAt(viewportPos);
    if (href.isEmpty())
        return std::nullopt;
    return href;
}

void ChatPane::showLinkCursorAt(const QPoint &pos)
{
    viewport_->setCursor(geturlatpos(pos) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool ChatPane::openLinkAt(const QPoint &pos)
{
    const std::optional<QString> link = geturlatpos(pos);
    if (!link)
        return false;
    const QTextCursor at = mainchat_->cursorForPosition(pos);
    const auto [start, end] = linkSpan(at.block(), at.position(), *link);
    if (start >= 0) {
        QTextCursor c(mainchat_->document());
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        mainchat_->setTextCursor(c);
    }
    openLink_(*link);
    return true;
}

bool ChatPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != viewport_)  // the pane itself may be half destroyed here
        return QObject::eventFilter(watched, event);
    auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
    switch (event->type()) {
    case QEvent::MouseMove: showLinkCursorAt(mouse()->position().toPoint()); break;
    case QEvent::MouseButtonPress:
        if (mouse()->button() == Qt::LeftButton && openLinkAt(mouse()->position().toPoint()))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (focusAfterUse_)
            focusAfterUse_->setFocus();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
