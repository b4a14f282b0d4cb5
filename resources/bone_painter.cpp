/*
 * Paints the parts a bone is built from: blank ivory faces with a groove, pip cells, the dark
 * face-down back and the dashed drop marker. Faces share paintBody for the rounded gradient body
 * and its bevel, then add their own marks on top; pip cells place the spots from layout() on a
 * square cell. Each public function hands its drawing to kit::painted with the logical size and
 * ratio.
 */
#include "resources/bone_painter.h"

#include "resources/paint_kit.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <span>

namespace resources::bones {

using namespace kit::colour;

namespace {

// The half-pixel inset puts a 1-pixel pen on pixel centres, so the outline is sharp and stays
// inside the pixmap.
QRectF bodyRect(QSize size) { return QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5); }

// The long-side coordinate of a groove line running across the bone.
QRectF across(const FaceShape &s, qreal from, qreal to, qreal margin)
{
    // Horizontal faces have an upright groove, so from..to run along x and the margin trims top
    // and bottom; upright faces swap the axes.
    if (s.horizontal)
        return QRectF(QPointF(from, margin), QPointF(to, s.size.height() - margin));
    return QRectF(QPointF(margin, from), QPointF(s.size.width() - margin, to));
}

void paintBody(QPainter &p, const FaceShape &s, const QColor &light, const QColor &mid, const QColor &dark,
               const QColor &edge)
{
    const QRectF outer = bodyRect(s.size);
    QLinearGradient body(outer.topLeft(), outer.bottomRight());
    body.setColorAt(0, light);
    body.setColorAt(0.55, mid);
    body.setColorAt(1, dark);
    p.setPen(QPen(edge, 1));
    p.setBrush(body);
    p.drawRoundedRect(outer, s.radius, s.radius);

    // Bevel: a bright rim catching the light at the top left, shade at the bottom right.
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    QLinearGradient rim(inner.topLeft(), inner.bottomRight());
    rim.setColorAt(0, QColor(255, 255, 255, 200));
    rim.setColorAt(0.45, QColor(255, 255, 255, 0));
    rim.setColorAt(1, QColor(60, 40, 10, 80));
    p.setPen(QPen(QBrush(rim), 1));
    p.setBrush(Qt::NoBrush);
    // The inner radius is one less than the outer but never below 0.5: a corner of 4 gives 3, one
    // of 2.5 gives 1.5.
    p.drawRoundedRect(inner, qMax<qreal>(s.radius - 1, 0.5), qMax<qreal>(s.radius - 1, 0.5));
}

struct Spot {
    int x, y;
};

// Pip positions on a -1..1 grid for an upright bone.
std::span<const Spot> layout(int count)
{
    // The arrays are static, so the returned span still points at live storage after the function
    // returns.
    static const std::array<Spot, 0> none{};
    static const std::array<Spot, 1> one{{{0, 0}}};
    static const std::array<Spot, 2> two{{{1, -1}, {-1, 1}}};
    static const std::array<Spot, 3> three{{{1, -1}, {0, 0}, {-1, 1}}};
    static const std::array<Spot, 4> four{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    static const std::array<Spot, 5> five{{{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}}};
    static const std::array<Spot, 6> six{{{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}};
    switch (count) {
    case 1: return one;
    case 2: return two;
    case 3: return three;
    case 4: return four;
    case 5: return five;
    case 6: return six;
    // Zero and any count outside 1..6 give an empty span, so the cell gets no pips.
    default: return none;
    }
}

}  // namespace

QPixmap face(const FaceShape &s, qreal dpr)
{
    return kit::painted(s.size, dpr, [&](QPainter &p) {
        paintBody(p, s, ivoryLight, ivory, ivoryShade, boneEdge);

        // The groove between the halves: a dark cut with a lit lower lip.
        const qreal margin = s.radius < 3 ? 2 : 3.5;
        // The dark line fills the pixel before the groove coordinate and the light lip the pixel
        // after it, e.g. 32..33 and 33..34 on a large face.
        p.fillRect(across(s, s.groove - 1, s.groove, margin), groove);
        p.fillRect(across(s, s.groove, s.groove + 1, margin), QColor(255, 255, 255, 170));

        if (s.pin) {
            const QPointF centre = s.horizontal ? QPointF(s.groove, s.size.height() / 2.0)
                                                : QPointF(s.size.width() / 2.0, s.groove);
            // A 2-pixel brass ball whose focal point sits up and left of centre, so it looks lit
            // from the top left like the bevel.
            QRadialGradient brass(centre, 2.0, centre - QPointF(0.6, 0.6));
            brass.setColorAt(0, goldLight);
            brass.setColorAt(0.7, gold);
            brass.setColorAt(1, goldDark);
            p.setPen(Qt::NoPen);
            p.setBrush(brass);
            p.drawEllipse(centre, 2.0, 2.0);
        }
    });
}

QPixmap faceDown(const FaceShape &s, qreal dpr)
{
    return kit::painted(s.size, dpr, [&](QPainter &p) {
        paintBody(p, s, QColor(0x93, 0x2F, 0x3E), QColor(0x6B, 0x1E, 0x2A), QColor(0x3A, 0x0E, 0x16),
                  QColor(0x1E, 0x07, 0x09));

        // A fine gilt border and a diamond: the back of every bone looks alike.
        const QRectF inset = bodyRect(s.size).adjusted(2, 2, -2, -2);
        p.setPen(QPen(QColor(0xE3, 0xB8, 0x4A, 200), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inset, qMax<qreal>(s.radius - 1.5, 0.5), qMax<qreal>(s.radius - 1.5, 0.5));
        const QPointF c = bodyRect(s.size).center();
        // On a small upright face, 17 wide, d is 3.74, so the diamond is about 7.5 wide and 10.5
        // tall.
        const qreal d = qMin(s.size.width(), s.size.height()) * 0.22;
        QPainterPath diamond;
        diamond.moveTo(c + QPointF(0, -d * 1.4));
        diamond.lineTo(c + QPointF(d, 0));
        diamond.lineTo(c + QPointF(0, d * 1.4));
        diamond.lineTo(c + QPointF(-d, 0));
        diamond.closeSubpath();
        QLinearGradient g(c - QPointF(d, d), c + QPointF(d, d));
        g.setColorAt(0, goldLight);
        g.setColorAt(1, gold);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(diamond);
    });
}

QPixmap pips(int count, const PipShape &s, qreal dpr)
{
    return kit::painted(QSize(s.cell, s.cell), dpr, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        const qreal mid = s.cell / 2.0;
        // Only the large shape (radius 3) is engraved; small pips (radius 1.5) get no lit edge.
        const bool engraved = s.radius >= 2.5;
        for (Spot spot : layout(count)) {
            if (s.sideways)
                spot = {-spot.y, spot.x};
            // Large cells put centres at 6, 14 and 22 with radius 3, leaving a 2-pixel gap between
            // neighbours; small cells put them at 3, 7 and 11 with radius 1.5.
            const QPointF centre(mid + spot.x * s.step, mid + spot.y * s.step);
            if (engraved) {
                // The lit lower edge of a drilled pip.
                p.setBrush(QColor(255, 255, 255, 150));
                p.drawEllipse(centre + QPointF(0.5, 0.5), s.radius, s.radius);
            }
            QRadialGradient g(centre, s.radius, centre - QPointF(s.radius * 0.35, s.radius * 0.35));
            g.setColorAt(0, pipLight);
            g.setColorAt(1, pipDark);
            p.setBrush(g);
            p.drawEllipse(centre, s.radius, s.radius);
        }
    });
}

QPixmap dropMarker(QSize size, bool horizontal, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);

        // A faint ivory glow inside a dashed outline: the cloth shows through.
        p.setBrush(QColor(255, 248, 225, 50));
        QPen dash(QColor(0xF8, 0xEE, 0xD2), 1.5);
        dash.setDashPattern({3, 2});
        p.setPen(dash);
        p.drawRoundedRect(r, 4, 4);

        QFont font;
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(8);
        font.setBold(true);
        p.setFont(font);
        // Upright markers are 34 pixels wide, so the words go on three lines; sideways ones fit
        // them on two.
        const QString text = horizontal ? QStringLiteral("Place Bone\nHere") : QStringLiteral("Place\nBone\nHere");
        p.setPen(QColor(0, 0, 0, 150));
        // A dark copy 0.7 pixels down and right is drawn first, so the light text on top reads
        // against the cloth.
        p.drawText(r.translated(0.7, 0.7), Qt::AlignCenter, text);
        p.setPen(QColor(0xFF, 0xF8, 0xE4));
        p.drawText(r, Qt::AlignCenter, text);
    });
}

}  // namespace resources::bones
