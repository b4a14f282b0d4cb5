/*
 * Builds a fixed-size dialog over a TallyBook loaded through a TallyFile, showing own totals, the
 * selected opponent's figures, the players of the current game and the tallied list. fill() builds
 * the widgets and loads the file once, either at construction or, with fillWhenNeeded, when the
 * window is shown or asked for the players. Checking a game player starts tallying that player,
 * unchecking a tallied one removes the player after confirmation, and addgame records a finished
 * game. Each change is saved unless saving was turned off by a file that could not be set aside.
 */
#include "tally/tally_window.h"

#include "core/error_report.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace tally {

namespace {

constexpr int kWidth = 475;
constexpr int kHeight = 347;
// Rows of the opponent panel: first baseline and the step between rows.
constexpr int kFirstRowTop = 48;
constexpr int kRowStep = 20;
constexpr int kTotalLeft = 138;
constexpr int kSessionLeft = 223;
constexpr int kCaptionLeft = 8;
constexpr int kFigureWidth = 50;
constexpr int kLabelHeight = 16;
const QString kZero = QStringLiteral("0");
const QString kConfirmTitle = QStringLiteral("Confirm");

QLabel *label(const QString &text, QWidget *parent, int left, int top, int width = kFigureWidth)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(left, top, width, kLabelHeight);
    return l;
}

QLabel *named(QLabel *l, const QString &name)
{
    l->setObjectName(name);
    return l;
}

void setChecked(QListWidgetItem *item, bool checked) { item->setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

// Constructing with the list as parent appends the item, and setting its first check state emits
// itemChanged unless the list's signals are blocked.
QListWidgetItem *checkable(const QString &name, QListWidget *list)
{
    auto *item = new QListWidgetItem(name, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    setChecked(item, false);
    return item;
}

// What becomes of a tally file that could not be read.
QString startsOver(const QString &aside)
{
    if (aside.isEmpty())
        return "The tally starts over. The old file could not be moved aside, "
               "so this run's tally is not saved over it.";
    return "The tally starts over; the old file is kept as " + QDir::toNativeSeparators(aside) + ".";
}

// Fills the defaults that need no window.
Surroundings completed(Surroundings s)
{
    if (s.filePath.isEmpty())
        s.filePath = defaultTallyPath();
    if (!s.writer)
        s.writer = files::replaceFile;
    if (!s.reportError)
        s.reportError = [](const QString &text) { core::errorreport::report(text.toStdString()); };
    return s;
}

}  // namespace

TallyWindow::TallyWindow(QWidget *parent) : TallyWindow(Surroundings{}, parent) {}

// file_ is built from surroundings_ after completed() has filled it, which needs surroundings_
// declared before file_; confirm is defaulted in the body, where `this` can parent the message
// box.
TallyWindow::TallyWindow(Surroundings surroundings, QWidget *parent)
    : QWidget(parent, Qt::Dialog), surroundings_(completed(std::move(surroundings))),
      file_(surroundings_.filePath, surroundings_.writer)
{
    setObjectName("Ttallylist");
    setWindowTitle("Tesserin Dominoes - Tally List");
    setFixedSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    if (!surroundings_.confirm) {
        surroundings_.confirm = [this](const QString &question) {
            return QMessageBox::question(this, kConfirmTitle, question, QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes;
        };
    }
    if (!surroundings_.fillWhenNeeded)
        fill();
}

// An unfilled window never loaded the file, so saving its empty book would overwrite the stored
// tally; hence the filled_ test.
TallyWindow::~TallyWindow()
{
    // Silent: the chat that would say a failure is going too.
    if (filled_ && saving_)
        (void)file_.save(book_.grid());
}

void TallyWindow::fill()
{
    if (filled_)
        return;
    filled_ = true;
    // The widgets come before the load so that loadtally() can fill the lists.
    buildOwnPanel();
    buildOpponentPanel();
    buildLists();

    // A file that cannot be read is reported once and kept aside; the empty
    // tally then takes its place at the next save.
    try {
        if (std::optional<ScoreGrid> grid = file_.load())
            book_ = TallyBook(std::move(*grid));
    } catch (const std::exception &e) {
        const QString aside = file_.setAside();
        // When the unreadable file could not be moved, saving stays off so it is never
        // overwritten.
        saving_ = !aside.isEmpty();
        surroundings_.reportError(QString::fromStdString(e.what()) + '\n' + startsOver(aside));
    }
    // Runs after a failed load too, over the default book whose own totals are zero.
    loadtally();
}

void TallyWindow::buildOwnPanel()
{
    auto *panel = new QGroupBox("Your Total Tally", this);
    panel->setObjectName("panel_total");
    panel->setGeometry(2, 3, 297, 86);
    const int captionLeft = 70;
    const int valueLeft = 162;
    const std::array<QString, 4> captions = {"Total Games:", "Your Wins", "Var3:", "Var4:"};
    // Rows start at 34 px and step by 24; mylabel_N shows own column N through showOwnTotals().
    for (int i = 0; i < int(mylabels_.size()); ++i) {
        const int top = 34 + 24 * i;
        QLabel *caption = label(captions[i], panel, captionLeft, top, valueLeft - captionLeft);
        mylabels_[i] = named(label(kZero, panel, valueLeft, top), "mylabel_" + QString::number(i + 1));
        // The third and fourth counts are kept but never shown.
        const bool shown = i < 2;
        caption->setVisible(shown);
        mylabels_[i]->setVisible(shown);
    }
}

void TallyWindow::buildOpponentPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName("panel_opponent");
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(2, 90, 297, 140);
    label_hisnametop_ = named(label("XX's Tally", panel, 0, 6, 297), "label_hisnametop");
    label_hisnametop_->setAlignment(Qt::AlignHCenter);
    QFont bold = label_hisnametop_->font();
    bold.setBold(true);
    label_hisnametop_->setFont(bold);
    label("Total", panel, 150, 29);
    label("Session", panel, 230, 29);
    const int captionWidth = kTotalLeft - kCaptionLeft;
    const std::array<QString, 4> captions = {"Number of Games", "XX Wins:", "Your Wins:", "Neither Won:"};
    // labels_[i] shows total column i + 1 and labels_[i + kSessionShift] its session column: for i
    // = 1, labels_[1] and labels_[5] show columns 2 and 6. Rows sit at 48, 68, 88 and 108.
    for (int i = 0; i < int(captions.size()); ++i) {
        const int top = kFirstRowTop + kRowStep * i;
        QLabel *caption = label(captions[i], panel, kCaptionLeft, top, captionWidth);
        // Row 1's caption is kept so showOpponent() can put the opponent's name in it.
        if (i == kHisWins - 1)
            label_hisname_ = named(caption, "label_hisname");
        labels_[i] = named(label(kZero, panel, kTotalLeft, top), "label_" + QString::number(i + 1));
        labels_[i + kSessionShift] = named(label(kZero, panel, kSessionLeft, top),
                                           "label_" + QString::number(i + 1 + kSessionShift));
    }
}

void TallyWindow::buildLists()
{
    label("Players In Current Game", this, 2, 231, 297);
    checklist_ = new QListWidget(this);
    checklist_->setObjectName("checklist");
    checklist_->setGeometry(2, 247, 297, 98);
    connect(checklist_, &QListWidget::itemChanged, this, &TallyWindow::startTallying);

    label("Players Being Tallied", this, 301, 3, 172);
    listbox_tally_ = new QListWidget(this);
    listbox_tally_->setObjectName("listbox_tally");
    listbox_tally_->setGeometry(301, 19, 172, 297);
    connect(listbox_tally_, &QListWidget::itemChanged, this, &TallyWindow::stopTallying);
    // Row -1, as when no item is current, shows nothing.
    connect(listbox_tally_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showOpponent();
    });

    auto *reset = new QPushButton("Reset Tally", this);
    reset->setObjectName("button_reset");
    reset->setGeometry(303, 322, 82, 20);
    connect(reset, &QPushButton::clicked, this, &TallyWindow::resetTally);
    auto *done = new QPushButton("Done", this);
    done->setObjectName("button_done");
    done->setGeometry(403, 322, 70, 20);
    connect(done, &QPushButton::clicked, this, &QWidget::close);
}

void TallyWindow::setPlayersProvider(std::function<QStringList()> players) { players_ = std::move(players); }

void TallyWindow::loadchecklist()
{
    fill();
    // Blocked so that setting the initial check states does not reach startTallying().
    const QSignalBlocker quiet(checklist_);
    checklist_->clear();
    if (!players_)
        return;
    // Names already tallied show checked.
    for (const QString &name : players_())
        setChecked(checkable(name, checklist_), book_.find(name) >= 0);
}

void TallyWindow::addgame(const QString &winner)
{
    // The list is rebuilt first so the game's players are the provider's current ones; every
    // listed name is passed, checked or not, and recordGame() skips the untallied.
    loadchecklist();
    QStringList players;
    for (int i = 0; i < checklist_->count(); ++i)
        players << checklist_->item(i)->text();
    book_.recordGame(players, winner);
    showOwnTotals();
    if (listbox_tally_->currentRow() >= 0)
        showOpponent();
    save();
}

void TallyWindow::setVisible(bool visible)
{
    if (visible)
        fill();
    QWidget::setVisible(visible);
}

void TallyWindow::showEvent(QShowEvent *event)
{
    loadchecklist();
    if (!centred_) {
        centred_ = true;
        // Over the main window it belongs to, whichever window is active.
        const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect around = main ? main->frameGeometry() : screen()->availableGeometry();
        // The offset from pos() to the frame's centre moves the whole frame onto the target
        // centre: with an offset of (240, 180) and a target centre of (800, 450), pos becomes
        // (560, 270).
        move(around.center() - (frameGeometry().center() - pos()));
    }
    QWidget::showEvent(event);
}

void TallyWindow::loadtally()
{
    // Each load starts a new session, so session figures read zero whenever the window is filled.
    book_.startSession();
    showOwnTotals();
    // Appending emits itemChanged while the item is still unchecked, which stopTallying() would
    // take as a request to delete; blocking prevents that.
    const QSignalBlocker quiet(listbox_tally_);
    for (int i = 0; i < book_.opponentCount(); ++i)
        appendTallied(book_.opponent(i));
}

void TallyWindow::showOwnTotals()
{
    for (int i = 0; i < int(mylabels_.size()); ++i)
        mylabels_[i]->setText(book_.own(i + 1));
}

QListWidgetItem *TallyWindow::appendTallied(const QString &name)
{
    QListWidgetItem *item = checkable(name, listbox_tally_);
    setChecked(item, true);
    return item;
}

void TallyWindow::save()
{
    if (!saving_)
        return;
    const files::Saved saved = file_.save(book_.grid());
    // A failure is reported only when the surroundings supply a saveFailed callback.
    if (!saved && surroundings_.saveFailed)
        surroundings_.saveFailed(file_.path(), saved.reason());
}

void TallyWindow::startTallying(QListWidgetItem *item)
{
    // Any change to a checklist item arrives here; only a name that is not yet tallied and can be
    // stored adds a row.
    if (!book_.add(item->text()))
        return;
    const QSignalBlocker quiet(listbox_tally_);
    appendTallied(item->text());
    save();
}

void TallyWindow::stopTallying(QListWidgetItem *item)
{
    if (item->checkState() == Qt::Checked)
        return;
    // The list mirrors the book's order, so the list row is the opponent index.
    const int index = listbox_tally_->row(item);
    const QString question = "This will delete " + item->text() + "'s Tally, Are you want to delete it?";
    if (!surroundings_.confirm(question)) {
        const QSignalBlocker quiet(listbox_tally_);
        // Re-checked with signals blocked so that the restore is not handled as another change.
        setChecked(item, true);
        return;
    }
    book_.remove(index);
    delete listbox_tally_->takeItem(index);
    save();
}

void TallyWindow::showOpponent()
{
    const int index = listbox_tally_->currentRow();
    for (int i = 0; i < int(labels_.size()); ++i)
        labels_[i]->setText(book_.figure(index, i + 1));
    const QString name = book_.opponent(index);
    label_hisname_->setText(name + " Wins:");
    label_hisnametop_->setText(name + "'s Tally");
}

void TallyWindow::resetTally()
{
    if (!surroundings_.confirm("Are you sure you want to reset the Tally?"))
        return;
    book_.reset();
    showOwnTotals();
    {
        // Cleared quietly; with no opponent left, the figure labels are zeroed by hand below.
        const QSignalBlocker quiet(listbox_tally_);
        listbox_tally_->clear();
    }
    for (QLabel *l : labels_)
        l->setText(kZero);
    save();
}

}  // namespace tally
