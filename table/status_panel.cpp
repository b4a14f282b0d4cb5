/*
 * Builds and updates the widgets around the board: the status and target lines, Start, the winner
 * panel and the round summary sit on the table widget, while the seat rows, the boneyard counter,
 * Draw, Pass, the turn marker and its glow sit on the outer one. Each widget is placed through
 * shell::zoom, so it follows the table's scale. Per-seat widgets live in arrays indexed seat − 1,
 * and each method that takes a seat checks it first, ignoring any other number or returning empty
 * or null for it. Button clicks leave as the panel's own signals.
 */
#include "table/status_panel.h"

#include "shell/zoom.h"
#include "table/glow.h"
#include "table/picture.h"
#include "table/picture_button.h"
#include "table/table_state.h"
#include "wire/game.h"

#include <QLabel>

namespace table {

namespace {
// Guards every per-seat array lookup below, since those arrays are indexed seat − 1.
bool isPanelSeat(int seat) { return wire::isSeat(seat); }

// The row of the seat on turn: from the turn marker to the round's points.
constexpr int kTurnRowLeft = 9, kTurnRowRight = 195, kTurnRowHeight = 16;
// An alpha of 110 keeps the row's lettering readable through the glow.
const QColor kTurnGlow(255, 225, 120, 110);

// Lettering in a colour of its own; a palette rather than a style sheet, so
// the text still follows the table's font as the table grows.
void colour(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

QLabel *label(const QString &name, const QString &text, QWidget *parent, QRect geometry,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    shell::zoom::place(l, geometry);
    l->setAlignment(align);
    // Names and numbers come from other players: shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}
}  // namespace

StatusPanel::StatusPanel(QWidget *table, QWidget *outer) : QObject(outer)
{
    status_ = label("label_status", "Welcome to Tesserin Dominoes by Vorlan Software", table, {36, 343, 341, 16},
                    Qt::AlignCenter);
    colour(status_, Qt::white);
    playtoscore_ = label("label_playtoscore", "Play To Score: 100", table, {600, 4, 172, 16},
                         Qt::AlignRight | Qt::AlignVCenter);
    colour(playtoscore_, Qt::white);

    start_ = new PictureButton("button_start", resources::Button::start, "Start Game", table);
    shell::zoom::place(start_, {326, 130, 120, 28});
    start_->hide();  // only the hosting window shows it

    // Parchment, so the dark winner's line reads well on the green cloth.
    winnerPanel_ = new Picture("panel_winner", table, &resources::winnerPanel);
    shell::zoom::place(winnerPanel_, {167, 77, 441, 41});
    QFont bold = winnerPanel_->font();
    bold.setBold(true);
    // The grey copy lies one pixel right of and above the text as its shadow.
    winner2_ = label("label_winner2", "Winner!", winnerPanel_, {2, 11, 435, 19}, Qt::AlignCenter);
    colour(winner2_, Qt::gray);
    winner1_ = label("label_winner1", "Winner!", winnerPanel_, {1, 12, 435, 19}, Qt::AlignCenter);
    // Both copies get the same bold font through zoom, so they scale together and the shadow stays
    // one unit off.
    shell::zoom::setFont(winner1_, bold);
    shell::zoom::setFont(winner2_, bold);
    winnerPanel_->hide();

    bones_ = label("label_bones", "BONES:26", outer, {288, 372, 65, 14}, Qt::AlignCenter);
    // The seat menu reads "tag" for its slot, so a right click here opens the menu for seat 1.
    bones_->setProperty("tag", 1);
    draw_ = new PictureButton("button_draw", resources::Button::draw, "Draw", outer);
    shell::zoom::place(draw_, {288, 389, 65, 28});
    draw_->hide();
    pass_ = new PictureButton("button_pass", resources::Button::pass, "Pass", outer);
    // Draw and Pass share one rectangle; showDraw, showPass and hideDrawPass keep at most one of
    // them visible.
    shell::zoom::place(pass_, {288, 389, 65, 28});
    pass_->hide();

    roundSummary_ = label("label_roundsummary", QString(), table, {8, 4, 580, 16});
    colour(roundSummary_, Qt::white);
    roundSummary_->hide();

    // Beneath the marker and the labels of the seat it lights.
    turnGlow_ = new Glow("glow_turn", kTurnGlow, outer);
    turn_ = new Picture("image_Turn", outer, resources::turnMarker);
    shell::zoom::place(turn_, {9, 470, 16, 13});
    for (int seat = 1; seat <= wire::kSeats; ++seat) {
        // Seat 1's row is at 467 and seat 2's at 502, and the eyes sit just above, at 465 and 499.
        const int top = seat == 1 ? 467 : 502;
        QLabel *n = label(QString("label_playername%1").arg(seat), kWaiting, outer, {24, top, 99, 16});
        n->setProperty("tag", seat);
        // Only seat 2 gets a hint, the computer player's name, and showsHint compares the shown
        // name against it.
        n->setProperty("hint", seat == 2 ? fromWire(wire::kComputerName) : QString());
        names_[seat - 1] = n;
        scores_[seat - 1] = label(QString("label_score%1").arg(seat), "0", outer, {126, top, 32, 16},
                                  Qt::AlignRight | Qt::AlignVCenter);
        bonuses_[seat - 1] = label(QString("label_bonus%1").arg(seat), "0", outer, {161, top, 34, 16});
        auto *e = new Picture(QString("image_eyes%1").arg(seat), outer, resources::eyes);
        shell::zoom::place(e, {12, seat == 1 ? 465 : 499, 36, 10});
        e->hide();
        eyes_[seat - 1] = e;
    }
    connect(start_, &QAbstractButton::clicked, this, &StatusPanel::startClicked);
    connect(draw_, &QAbstractButton::clicked, this, &StatusPanel::drawClicked);
    connect(pass_, &QAbstractButton::clicked, this, &StatusPanel::passClicked);
}

QString StatusPanel::name(int seat) const { return isPanelSeat(seat) ? names_[seat - 1]->text() : QString(); }

void StatusPanel::setName(int seat, const QString &name)
{
    if (!isPanelSeat(seat))
        return;
    names_[seat - 1]->setText(name);
    // Showing both labels makes a seat appear with its score as soon as it gets a name.
    names_[seat - 1]->show();
    scores_[seat - 1]->show();
}

bool StatusPanel::showsHint(int seat) const
{
    return isPanelSeat(seat) && names_[seat - 1]->text() == names_[seat - 1]->property("hint").toString();
}

void StatusPanel::setScore(int seat, int score)
{
    if (isPanelSeat(seat))
        scores_[seat - 1]->setText(QString::number(score));
}

void StatusPanel::setBonus(int seat, const QString &text)
{
    if (isPanelSeat(seat))
        bonuses_[seat - 1]->setText(text);
}

void StatusPanel::clearBonuses()
{
    // Leaves every seat's bonus blank, not the "0" it starts with.
    for (QLabel *b : bonuses_)
        b->clear();
}

void StatusPanel::showEyes(int seat, bool watching)
{
    if (isPanelSeat(seat))
        eyes_[seat - 1]->setVisible(watching);
}

void StatusPanel::pointAt(int seat)
{
    if (!isPanelSeat(seat))
        return;
    // The glow spans the row in unscaled units, and the marker keeps its x: for seat 2, top 502
    // gives the rectangle (9, 502, 186, 16).
    const int top = shell::zoom::placeOf(names_[seat - 1]).y();
    shell::zoom::move(turn_, {shell::zoom::placeOf(turn_).x(), top});
    turnGlow_->surround(QRect(kTurnRowLeft, top, kTurnRowRight - kTurnRowLeft, kTurnRowHeight));
}

// Only the glow goes; the marker keeps its place until the next pointAt.
void StatusPanel::hideTurn() { turnGlow_->hide(); }

void StatusPanel::showRoundSummary(const QString &text)
{
    roundSummary_->setText(text);
    roundSummary_->show();
}

void StatusPanel::hideRoundSummary() { roundSummary_->hide(); }

void StatusPanel::setStatus(const QString &text) { status_->setText(text); }
// Given "12", the counter reads "BONES: 12".
void StatusPanel::setBones(const QString &count) { bones_->setText("BONES: " + count); }
void StatusPanel::setPlayToScore(const QString &target) { playtoscore_->setText("Play to Score: " + target); }

void StatusPanel::showDraw()
{
    pass_->hide();
    draw_->show();
}

void StatusPanel::showPass()
{
    draw_->hide();
    pass_->show();
}

void StatusPanel::hideDrawPass()
{
    draw_->hide();
    pass_->hide();
}

void StatusPanel::pressDraw()
{
    // A hidden button is not clicked, so the key does nothing while Draw is hidden; otherwise
    // click emits drawClicked through the connection in the constructor.
    if (!draw_->isHidden())
        draw_->click();
}

void StatusPanel::pressPass()
{
    if (!pass_->isHidden())
        pass_->click();
}

void StatusPanel::showStart(bool visible) { start_->setVisible(visible); }

void StatusPanel::showWinner(const QString &text)
{
    // Both copies take the text so the shadow matches the lettering, and winnerText reads the
    // front copy.
    winner1_->setText(text);
    winner2_->setText(text);
    winnerPanel_->show();
}

void StatusPanel::hideWinner() { winnerPanel_->hide(); }
QString StatusPanel::winnerText() const { return winner1_->text(); }
void StatusPanel::chainFocusAfter(QWidget *first)
{
    // The order runs first, Start, Draw, Pass, and Qt skips whichever of them is hidden.
    QWidget::setTabOrder(first, start_);
    QWidget::setTabOrder(start_, draw_);
    QWidget::setTabOrder(draw_, pass_);
}

// Gives null for any number that is not a seat.
QLabel *StatusPanel::nameLabel(int seat) const { return isPanelSeat(seat) ? names_[seat - 1] : nullptr; }

}  // namespace table
