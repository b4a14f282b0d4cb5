/*
 * A halo widget that sits kSpread pixels beyond a given rectangle and paints itself as nested
 * rounded rectangles of one colour, faint at the outer edge and denser towards the middle. It
 * passes mouse events through and stays hidden until surround places and shows it.
 */
#include "table/glow.h"

#include "shell/zoom.h"

#include <QPainter>

namespace table {

Glow::Glow(const QString &name, QColor colour, QWidget *parent) : QWidget(parent), colour_(colour)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Glow::surround(const QRect &r)
{
    // Grows r by kSpread on every side, so a 100x50 rectangle becomes a 110x60 halo starting 5
    // pixels up and left.
    shell::zoom::place(this, r.adjusted(-kSpread, -kSpread, kSpread, kSpread));
    show();
}

void Glow::paintEvent(QPaintEvent *)
{
    // Rings fading outwards: strongest next to what is marked.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal zoom = shell::zoom::factorOf(this);
    painter.scale(zoom, zoom);
    const QRectF area(QPointF(), QSizeF(size()) / zoom);
    // Rings are drawn from the outside in and overlap, so the centre piles up every layer; ring 5
    // has alpha 1/6 of the colour's, ring 1 has 5/6 and is inset 4 pixels.
    for (int ring = kSpread; ring >= 1; --ring) {
        QColor c = colour_;
        c.setAlphaF(colour_.alphaF() * (kSpread + 1 - ring) / (kSpread + 1));
        painter.setBrush(c);
        const int inset = kSpread - ring;
        painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), ring + 2, ring + 2);
    }
}

}  // namespace table
