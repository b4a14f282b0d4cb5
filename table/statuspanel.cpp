/*
 * Builds the widgets around the table and hands them out raw: single widgets are public members,
 * per-seat ones come from accessors, and callers set text and visibility themselves. Geometry is
 * set in fixed pixels with setGeometry, and colours come from style sheets. The accessors index
 * seat − 1 without a check, so seat must be 1 or 2.
 */
#include "table/statuspanel.h"

#include "table/picture.h"
#include "table/picturebutton.h"

#include <QLabel>

namespace table {

namespace {
QLabel *label(const QString &name, const QString &text, QWidget *parent, QRect geometry,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(align);
    // Names and numbers come from other players: shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}
}  // namespace

// Empty for seat 1 and for any label never given a hint.
QString StatusPanel::hintOf(QLabel *label) { return label->property("hint").toString(); }

StatusPanel::StatusPanel(QWidget *table, QWidget *outer) : QObject(outer)
{
    status = label("label_status", "Welcome to Tesserin Dominoes by Vorlan Software", table,
                   {36, 343, 341, 16}, Qt::AlignCenter);
    // White, so the line reads on the cloth.
    status->setStyleSheet("color: white;");
    playtoscore = label("label_playtoscore", "Play To Score: 100", table, {600, 4, 172, 16},
                        Qt::AlignRight | Qt::AlignVCenter);
    playtoscore->setStyleSheet("color: white;");

    start = new PictureButton("button_start", resources::Button::start, "Start Game", table);
    start->setGeometry(326, 130, 120, 28);
    start->hide();  // only the hosting window shows it

    // Parchment, so the dark winner's line reads well on the green cloth.
    winnerPanel = new Picture("panel_winner", table, &resources::winnerPanel);
    winnerPanel->setGeometry(167, 77, 441, 41);
    QFont bold = winnerPanel->font();
    bold.setBold(true);
    // The grey copy lies one pixel right of and above the text as its shadow.
    winner2 = label("label_winner2", "Winner!", winnerPanel, {2, 11, 435, 19}, Qt::AlignCenter);
    // Grey marks this as the shadow copy; the front copy keeps the default colour.
    winner2->setStyleSheet("color: grey;");
    winner1 = label("label_winner1", "Winner!", winnerPanel, {1, 12, 435, 19}, Qt::AlignCenter);
    winner1->setFont(bold);
    winner2->setFont(bold);
    winnerPanel->hide();

    bones = label("label_bones", "BONES:26", outer, {288, 372, 65, 14}, Qt::AlignCenter);
    // Tag 1 makes the bones counter a second place to open seat 1's menu.
    bones->setProperty("tag", 1);
    draw = new PictureButton("button_draw", resources::Button::draw, "Draw", outer);
    draw->setGeometry(288, 389, 65, 28);
    draw->hide();
    pass = new PictureButton("button_pass", resources::Button::pass, "Pass", outer);
    // Draw and Pass share one rectangle, and both start hidden.
    pass->setGeometry(288, 389, 65, 28);
    pass->hide();

    turn = new Picture("image_Turn", outer, resources::turnMarker);
    // The marker starts beside seat 1's row.
    turn->setGeometry(9, 470, 16, 13);
    for (int seat = 1; seat <= 2; ++seat) {
        // Seat 1's row sits at 467 and seat 2's at 502, with the eyes at 465 and 499.
        const int top = seat == 1 ? 467 : 502;
        QLabel *n = label(QString("label_playername%1").arg(seat), kWaiting, outer, {24, top, 99, 16});
        n->setProperty("tag", seat);
        // Only seat 2 gets a non-empty hint, and hintOf reads it back.
        n->setProperty("hint", seat == 2 ? "Zizo" : "");
        names_[seat - 1] = n;
        scores_[seat - 1] = label(QString("label_score%1").arg(seat), "0", outer, {126, top, 32, 16},
                                  Qt::AlignRight | Qt::AlignVCenter);
        bonuses_[seat - 1] = label(QString("label_bonus%1").arg(seat), "0", outer, {161, top, 34, 16});
        auto *e = new Picture(QString("image_eyes%1").arg(seat), outer, resources::eyes);
        e->setGeometry(12, seat == 1 ? 465 : 499, 36, 10);
        e->hide();
        eyes_[seat - 1] = e;
    }
}

}  // namespace table
