#include "table/quick_instructions.h"

#include "shell/fonts.h"
#include "shell/zoom.h"
#include "table/picture.h"
#include "table/picture_button.h"
#include "table/table_state.h"

#include <QLabel>

namespace table {

namespace {

using resources::List;

const QColor kLettering{238, 236, 215};

QLabel *lettering(const QString &name, const QString &text, int points, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    shell::zoom::setFont(l, shell::fonts::arial(points));
    QPalette colour = l->palette();
    colour.setColor(QPalette::WindowText, kLettering);
    l->setPalette(colour);
    return l;
}

// A paragraph wrapped in its box, read from the top.
void paragraph(const QString &name, const QString &text, QRect box, QWidget *parent)
{
    QLabel *l = lettering(name, text, 10, parent);
    shell::zoom::place(l, box);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Placing a bone: the spinner (a double three), the sideways marker beside
// it and a three-five from the hand, lifted and ready to go there.
void paintPlacing(Picture &p)
{
    faces::bone(p, false, true, 3, 3, {4, 51});
    p.draw(List::back_h, 1, {37, 43});
    faces::bone(p, true, false, 3, 5, {106, 44});
}

// After a few moves: the markers of two arms have turned into bones; the
// last bone of each arm lies large at its end and takes the next one.
void paintPlaced(Picture &p)
{
    faces::bone(p, false, true, 4, 4, {20, 100});
    faces::bone(p, false, true, 4, 1, {53, 100});
    faces::bone(p, true, true, 1, 6, {86, 92});
    faces::bone(p, true, false, 2, 4, {20, 34});
}

}  // namespace

QuickInstructions::QuickInstructions(QWidget *board) : QFrame(board)
{
    setObjectName("panel_help");
    shell::zoom::place(this, {80, 48, 601, 281});
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette colour = palette();
    colour.setColor(QPalette::Window, QColor::fromRgb(kBoardColour));
    setPalette(colour);

    QLabel *title = lettering("label_helptitle", "How to Place Dominoes.", 18, this);
    shell::zoom::place(title, {{32, 16}, title->sizeHint()});

    auto *placing = new Picture("image_help1", this);
    shell::zoom::place(placing, {88, 72, 140, 119});
    paintPlacing(*placing);
    paragraph("label_help1",
              "A doublet is randomly choosen. Players will match the doublet by clicking on the "
              "\"Place Bone Here\" images. ",
              {64, 200, 196, 64}, this);

    auto *placed = new Picture("image_help2", this);
    shell::zoom::place(placed, {328, 8, 178, 165});
    paintPlaced(*placed);
    paragraph("label_help2",
              "After dominoes are placed, the images turn into the dominoes. Click on the Big "
              "dominoes to place your domino next to it. ",
              {320, 176, 206, 64}, this);

    // The keys, in the strip below the second text and beside the first,
    // two lines of two columns that need no wrapping.
    QLabel *keys = lettering("label_helpkeys",
                             "<table cellspacing=0 cellpadding=0>"
                             "<tr><td><b>1-7</b> or <b>Left</b>, <b>Right</b>: lift a bone</td>"
                             "<td width=14></td><td><b>D</b>: draw</td></tr>"
                             "<tr><td><b>Shift+arrow</b>: place it on that arm</td>"
                             "<td></td><td><b>P</b>: pass</td></tr></table>",
                             8, this);
    keys->setTextFormat(Qt::RichText);
    shell::zoom::place(keys, {274, 248, 250, 28});  // level with Done
    keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *close = new PictureButton("button_help", resources::Button::done, "Done", this);
    shell::zoom::place(close, {528, 248, 65, 28});
    connect(close, &QAbstractButton::clicked, this, &QWidget::hide);

    hide();
}

void QuickInstructions::open()
{
    show();
    raise();
}

}  // namespace table
