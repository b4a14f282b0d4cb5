/*
 * Builds the help window: a side panel of hover buttons, a caption above a stack of read-only
 * rich-text pages, and a credits block. Each page button carries its page number in a "tag"
 * property, and showPageOf reads that number to set the caption and choose the page. The pages are
 * created only by writePages, the first time the window is shown or a page is asked for. Until
 * then only front_ records the chosen page, and writePages selects it once the stack is filled.
 */
#include "shell/help_window.h"

#include "shell/backdrop.h"
#include "shell/credits.h"
#include "shell/fonts.h"
#include "shell/help_pages.h"
#include "shell/hover_button.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTextBrowser>

namespace shell {

namespace {

constexpr int kSideWidth = 137;
constexpr int kButtonLeft = 8;
constexpr int kButtonWidth = 121;
constexpr int kButtonHeight = 22;
constexpr int kCaptionHeight = 20;
// Buttons whose tag names no page: "About" and "Done".
constexpr int kNoPage = 10;
const char *const kTag = "tag";

QTextBrowser *makePage(int n, QWidget *parent)
{
    auto *memo = new QTextBrowser(parent);
    memo->setObjectName(QStringLiteral("memo%1").arg(n));
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setOpenLinks(false);
    memo->setFocusPolicy(Qt::ClickFocus);  // no stop when tabbing
    // A scroll bar that is always shown keeps the text width the same on short pages and long
    // ones.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(fonts::arial(8));
    memo->document()->setDocumentMargin(5);
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, QColor(238, 236, 215));
    memo->setPalette(p);
    memo->setHtml(helppages::page(n));
    return memo;
}

}  // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Thelp");
    setWindowTitle("Tesserin Dominoes - Help File");
    setFixedSize(521, 422);
    whiteUnderBackdrop(this);

    side_ = new QWidget(this);
    side_->setObjectName("panel_side");
    side_->setGeometry(0, 0, kSideWidth, height());

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("panel_pages");
    // The page area sits two pixels right of the side panel and one pixel below the caption; in
    // the 521 by 422 window it is 382 wide and 401 high.
    pages_->setGeometry(kSideWidth + 2, kCaptionHeight + 1, width() - kSideWidth - 2, height() - kCaptionHeight - 1);

    caption_ = new QLabel(this);
    caption_->setObjectName("label_caption");
    caption_->setGeometry(kSideWidth + 2, 0, width() - kSideWidth - 2, kCaptionHeight);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(fonts::arial(12, true));

    struct PageButton {
        const char *name, *caption;
        int top, tag;
    };
    const PageButton pageButtons[] = {
        {"SelButton1", "Overview", 8, 1},  {"SelButton2", "Connecting", 32, 2}, {"SelButton3", "Game Play", 56, 3},
        {"SelButton4", "Scoring", 80, 4},  {"SelButton5", "Options", 104, 7},   {"SelButton6", "Documentation", 128, 5},
        {"SelButton7", "License", 152, 6},
    };
    QAbstractButton *first = nullptr;
    for (const PageButton &b : pageButtons) {
        QAbstractButton *button = sideButton(b.name, b.caption, b.top, b.tag);
        // Each lambda captures its own button, so showPageOf can read that button's tag and text.
        connect(button, &QAbstractButton::clicked, this, [this, button] { showPageOf(button); });
        if (!first)
            first = button;
    }
    connect(sideButton("button_about", "About", 176, kNoPage), &QAbstractButton::clicked, this, &HelpWindow::showAbout);
    connect(sideButton("button_done", "Done", 396, kNoPage), &QAbstractButton::clicked, this, &QWidget::hide);

    auto *creditBlock = new QLabel(credits::lines().join('\n'), side_);
    creditBlock->setObjectName("label_credits");
    creditBlock->setGeometry(kButtonLeft, 232, kButtonWidth, 120);
    creditBlock->setWordWrap(true);
    creditBlock->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    creditBlock->setFont(fonts::arial(8));

    // This runs before any page exists, so it only sets front_ to 1 and the caption to Overview.
    showPageOf(first);
}

QAbstractButton *HelpWindow::sideButton(const QString &name, const QString &caption, int top, int tag)
{
    auto *button = new HoverButton(caption, side_);
    button->setObjectName(name);
    button->setProperty(kTag, tag);
    button->setFont(fonts::arial(10, true));
    button->setGeometry(kButtonLeft, top, kButtonWidth, kButtonHeight);
    return button;
}

void HelpWindow::showPageOf(QAbstractButton *button)
{
    const int n = button->property(kTag).toInt();
    // A tag outside 1..kPages, such as kNoPage on About and Done, changes nothing.
    if (n < 1 || n > kPages)
        return;
    front_ = n;
    caption_->setText(button->text());
    // While the stack is still empty only front_ and the caption change; writePages selects the
    // page later.
    if (pages_->count() > 0)
        pages_->setCurrentWidget(page(n));
}

void HelpWindow::writePages() const
{
    // Pages are built once: a stack that already holds widgets means they exist.
    if (pages_->count() > 0)
        return;
    for (int n = 1; n <= kPages; ++n)
        pages_->addWidget(makePage(n, pages_));
    pages_->setCurrentWidget(page(front_));
}

// show() goes through setVisible(true), so the pages are built just before the window first
// appears.
void HelpWindow::setVisible(bool visible)
{
    if (visible)
        writePages();
    QWidget::setVisible(visible);
}

void HelpWindow::showAbout()
{
    if (showAbout_)
        showAbout_();
}

QTextBrowser *HelpWindow::currentPage() const
{
    writePages();
    return qobject_cast<QTextBrowser *>(pages_->currentWidget());
}

// Finds the page by its memo<n> object name; any n with no built page gives nullptr.
QTextBrowser *HelpWindow::page(int n) const
{
    writePages();
    return pages_->findChild<QTextBrowser *>(QStringLiteral("memo%1").arg(n));
}

QString HelpWindow::caption() const { return caption_->text(); }

}  // namespace shell
