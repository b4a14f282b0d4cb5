/*
 * Builds a fixed-size list of onlookers that stays on top, with a Done button and a pop-up menu.
 * The menu's one action sends the pointed spy's slot to the kick callback. An event filter on the
 * list's viewport records, in the list's "tag" property, the row under the pointer on each mouse
 * move and when the menu opens. The menu action reads that row back and parses the slot from its
 * "slot: name" text before calling the callback.
 */
#include "shell/spy_list_window.h"

#include "shell/backdrop.h"
#include "shell/fonts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace shell {

namespace {
// Each row's height in pixels, applied through the list's style sheet.
constexpr int kItemHeight = 13;
// The list's tag while the pointer is below its last line.
constexpr int kNoItem = -1;
// Name of the dynamic property on the list that holds the pointed row.
const char *const kTag = "tag";
constexpr int kTitlePoints = 14;
constexpr int kTitleWidth = 80;  // up to the "Done" button
}  // namespace

SpyListWindow::SpyListWindow(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("Tspylist");
    setWindowTitle("Tesserin Dominoes - Spys");
    setFixedSize(162, 168);
    whiteUnderBackdrop(this);

    list_ = new QListWidget(this);
    list_->setObjectName("listbox_spys");
    list_->setGeometry(5, 5, 154, 130);
    list_->setStyleSheet(QStringLiteral("QListWidget { background: rgb(238,236,215); }"
                                        "QListWidget::item { height: %1px; padding: 0px; }")
                             .arg(kItemHeight));
    list_->setUniformItemSizes(true);
    // Tracking delivers mouse moves without a button held, so the pointed row follows the pointer.
    list_->setMouseTracking(true);
    // No row is pointed at first, so the action does nothing until a move or the menu's opening
    // notes one.
    list_->setProperty(kTag, kNoItem);
    list_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The viewport is watched because itemAt takes viewport coordinates, which its events carry.
    list_->viewport()->installEventFilter(this);

    menu_ = new QMenu(this);
    menu_->setObjectName("popup_kick");
    remove_ = menu_->addAction("Remove From Game");
    remove_->setObjectName("popup_kickhim");
    // Off until setRemovalEnabled(true).
    remove_->setEnabled(false);
    connect(remove_, &QAction::triggered, this, &SpyListWindow::removePointedSpy);

    auto *title = new QLabel("Spy List", this);
    title->setObjectName("label_title");
    QFont bold = fonts::arial(kTitlePoints, true);
    // 14 points, or a little less where a wide stand-in for Arial would run into "Done".
    for (int points = kTitlePoints; points > kTitlePoints / 2; --points) {
        bold.setPointSize(points);
        // Stops at the first size whose text fits in 80 pixels; when none fits, the last size
        // tried, 8 points, stays.
        if (QFontMetrics(bold).horizontalAdvance(title->text()) <= kTitleWidth)
            break;
    }
    title->setFont(bold);
    title->setGeometry(7, 138, kTitleWidth, 26);

    auto *done = new QPushButton("Done", this);
    done->setObjectName("button_done");
    done->setGeometry(88, 140, 71, 20);
    connect(done, &QPushButton::clicked, this, &QWidget::close);
}

// Adding and removing both build the text here, so removeSpy matches only a line that addSpy made
// for the same slot and name.
QString SpyListWindow::entry(int slot, const QString &name) { return QString::number(slot) + ": " + name; }

void SpyListWindow::addSpy(int slot, const QString &name) { list_->addItem(entry(slot, name)); }

bool SpyListWindow::removeSpy(int slot, const QString &name)
{
    const auto found = list_->findItems(entry(slot, name), Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // Deleting the item takes it out of the list; of duplicate lines, only the first goes.
    delete found.first();
    return true;
}

QStringList SpyListWindow::spies() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out << list_->item(i)->text();
    return out;
}

void SpyListWindow::setRemovalEnabled(bool enabled) { remove_->setEnabled(enabled); }

void SpyListWindow::notePointedLine(const QPoint &pos)
{
    const QListWidgetItem *item = list_->itemAt(pos);
    list_->setProperty(kTag, item ? list_->row(item) : kNoItem);
}

void SpyListWindow::removePointedSpy()
{
    const int index = list_->property(kTag).toInt();
    // The noted row can be past the end after lines were removed; such a row is ignored.
    if (index == kNoItem || index >= list_->count())
        return;
    const QString text = list_->item(index)->text();
    bool isNumber = false;
    // The slot is the text before the first colon: "3: guest" gives 3. A line without a leading
    // number fails the check and calls nothing.
    const int slot = text.section(':', 0, 0).toInt(&isNumber);
    if (isNumber && kick_)
        kick_(slot);
}

bool SpyListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != list_->viewport())
        return false;
    if (event->type() == QEvent::MouseMove)
        notePointedLine(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (event->type() == QEvent::ContextMenu) {
        // The line under the pointer as the menu opens is the one acted on.
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        notePointedLine(menuEvent->pos());
        menu_->popup(menuEvent->globalPos());
        // The event is consumed, so the list's own context-menu handling does not run as well.
        return true;
    }
    return false;
}

}  // namespace shell
