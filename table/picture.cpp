/*
 * Records image-list layers on a widget and repaints them on demand, and composes bone faces out
 * of those layers. draw and clear only change the recorded list and ask for a repaint. paintEvent
 * first draws the optional stretched source over the whole widget. It then scales the painter by
 * the table's zoom and fetches each layer's pixmap at the matching device scale. Mouse presses and
 * releases go out as signals that carry the widget itself.
 */
#include "table/picture.h"

#include "shell/zoom.h"
#include "table/table_state.h"

#include <QMouseEvent>
#include <QPainter>

namespace table {

using resources::List;

Picture::Picture(const QString &name, QWidget *parent, Source stretched)
    : QWidget(parent), stretched_(std::move(stretched))
{
    setObjectName(name);
    // Translucent, so the parts that no layer covers show what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::clear()
{
    layers_.clear();
    update();
}

void Picture::draw(List list, int index, QPoint at)
{
    layers_.push_back({list, index, at});
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    if (stretched_) {
        const QPixmap whole = stretched_(size(), dpr);
        if (!whole.isNull())
            painter.drawPixmap(rect(), whole);
    }
    // Layers are laid out in table coordinates and drawn at the table's zoom.
    const qreal zoom = shell::zoom::factorOf(this);
    painter.scale(zoom, zoom);
    for (const Layer &l : layers_) {
        // Fetching at dpr times zoom keeps the image sharp under the painter's scale: dpr 2 and
        // zoom 1.5 asks for a 3x image.
        const QPixmap pm = resources::image(l.list, l.index, dpr * zoom);
        if (!pm.isNull())
            painter.drawPixmap(l.at, pm);
    }
}

void Picture::mousePressEvent(QMouseEvent *event) { emit mouseDown(this, event->button()); }

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only over the picture it started on.
    if (rect().contains(event->position().toPoint()))
        emit mouseUp(this, event->button());
}

namespace faces {

void bone(Picture &p, bool isLarge, bool horizontal, int first, int second, QPoint at)
{
    // Pip cells sit in from the face's corner, the second one half a face along.
    const int inset = isLarge ? 3 : 2;
    const int half = isLarge ? 32 : 16;
    const List face = isLarge ? (horizontal ? List::back_h : List::back_v)
                              : (horizontal ? List::little_back_h : List::little_back_v);
    const List pips = isLarge ? (horizontal ? List::dots_h : List::dots_v)
                              : (horizontal ? List::little_dots_h : List::little_dots_v);
    const QPoint firstCell = at + QPoint(inset, inset);
    p.draw(face, 0, at);
    p.draw(pips, first, firstCell);
    // For a large horizontal face at (0,0), the face goes at (0,0), the first pips at (3,3) and
    // the second pips at (35,3).
    p.draw(pips, second, firstCell + (horizontal ? QPoint(half, 0) : QPoint(0, half)));
}

void large(Picture &p, bool horizontal, int first, int second)
{
    // Clearing first makes the large face replace what was drawn before rather than stack on it.
    p.clear();
    shell::zoom::resize(&p, resources::cellSize(horizontal ? List::back_h : List::back_v));
    bone(p, true, horizontal, first, second, {0, 0});
}

void small(Picture &p, bool horizontal, int first, int second, int dx)
{
    // No clear here, so several small bones can be laid side by side by dx on one picture.
    bone(p, false, horizontal, first, second, {dx, 0});
}

void inOrder(int bone, bool topFirst, int &first, int &second)
{
    first = topFirst ? gettopnum(bone) : getbotnum(bone);
    second = topFirst ? getbotnum(bone) : gettopnum(bone);
}

}  // namespace faces

}  // namespace table
