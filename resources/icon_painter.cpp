/*
 * Paints the chat's numbered phrase bubbles, the speaker and the start button's arrow as vector
 * shapes. Each is drawn in a fixed unit box that inBox stretches to the asked size through the
 * painter's scale, so path coordinates stay the same whatever the size. shadowOf and ivoryFill
 * give the pictures a shared soft shadow and bone-coloured fill.
 */
#include "resources/icon_painter.h"

#include "resources/paint_kit.h"

#include <QPainterPath>

#include <array>

namespace resources::icons {

using namespace kit::colour;

namespace {

// Each picture is drawn in a box of these units and stretched to the size
// asked for, so a larger or finer request gets more detail, not a blow-up.
constexpr QSizeF kBubbleBox{21, 15};
constexpr QSizeF kSpeakerBox{21, 15};
constexpr QSizeF kStartBox{20, 20};
constexpr qreal kDigitUnits = 10;

// One warm accent per phrase button, so the row tells its buttons apart.
constexpr std::array<QRgb, 9> kAccents{0xB3261E, 0xD9731A, 0xB8860B, 0x22693B, 0x1F5FA8,
                                       0x6A3D9A, 0x11777A, 0xA8326E, 0x7E3B12};

QPixmap inBox(QSize size, qreal dpr, QSizeF box, const std::function<void(QPainter &)> &paint)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        // x and y scale apart: 42 by 30 for a 21 by 15 box doubles both, while a size of another
        // shape stretches the picture unevenly.
        p.scale(size.width() / box.width(), size.height() / box.height());
        paint(p);
    });
}

// A soft shadow: the shape repeated below and to the right, ever fainter.
void shadowOf(QPainter &p, const QPainterPath &shape)
{
    p.setPen(Qt::NoPen);
    for (int layer = 1; layer <= 2; ++layer) {
        // Two layers, alpha 45 then 22, offset (0.4, 0.6) and (0.8, 1.2); callers draw the shape
        // itself afterwards, over the shadow.
        p.setBrush(QColor(0, 0, 0, 45 / layer));
        p.drawPath(shape.translated(0.4 * layer, 0.6 * layer));
    }
}

QLinearGradient ivoryFill(const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, ivoryLight);
    g.setColorAt(0.6, ivory);
    g.setColorAt(1, ivoryShade);
    return g;
}

}  // namespace

QPixmap phraseBubble(int n, QSize size, qreal dpr)
{
    // Adding 9 before the modulo keeps n = 0 from going negative: buttons 1..9 take accents 0..8,
    // and 0 wraps to the last.
    const QColor accent = QColor::fromRgb(kAccents[std::size_t(n - 1 + 9) % kAccents.size()]);
    return inBox(size, dpr, kBubbleBox, [&](QPainter &p) {
        const QRectF body(1, 0.6, 19, 10.6);
        QPainterPath bubble;
        bubble.addRoundedRect(body, 4, 4);
        QPainterPath tail;
        tail.moveTo(4.5, 10.8);
        tail.lineTo(3, 14.4);
        tail.lineTo(9.5, 10.8);
        tail.closeSubpath();
        // Uniting the tail with the body makes one outline, so the pen draws no seam where they
        // join.
        bubble = bubble.united(tail);
        shadowOf(p, bubble);
        p.setPen(QPen(accent, 1.1));
        p.setBrush(ivoryFill(body));
        p.drawPath(bubble);

        QFont digit;
        digit.setStyleHint(QFont::SansSerif);
        digit.setBold(true);
        // 10 units of the 15-unit-high box, scaled with everything else.
        digit.setPixelSize(qRound(kDigitUnits));
        p.setFont(digit);
        p.setPen(accent.darker(130));
        p.drawText(body, Qt::AlignCenter, QString::number(n));
    });
}

QPixmap speaker(QSize size, qreal dpr)
{
    return inBox(size, dpr, kSpeakerBox, [](QPainter &p) {
        QPainterPath cone;
        cone.moveTo(2, 5);
        cone.lineTo(6, 5);
        cone.lineTo(11, 1.5);
        cone.lineTo(11, 13.5);
        cone.lineTo(6, 10);
        cone.lineTo(2, 10);
        cone.closeSubpath();
        shadowOf(p, cone);
        p.setPen(QPen(boneEdge, 1));
        p.setBrush(ivoryFill(cone.boundingRect()));
        p.drawPath(cone);

        // Sound waves in brass, the outer one fainter.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(gold.darker(115), 1.4, Qt::SolidLine, Qt::RoundCap));
        // Arc angles are in sixteenths of a degree: each arc starts at -55° and sweeps 110°,
        // opening to the right around the horizontal line through the cone's middle.
        p.drawArc(QRectF(9.5, 3.5, 5, 8), -55 * 16, 110 * 16);
        p.setPen(QPen(gold, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(9.5, 1, 9, 13), -55 * 16, 110 * 16);
    });
}

QPixmap startArrow(QSize size, qreal dpr)
{
    return inBox(size, dpr, kStartBox, [](QPainter &p) {
        const QRectF disc(1, 1, 17, 17);
        QPainterPath round;
        round.addEllipse(disc);
        shadowOf(p, round);
        QRadialGradient cloth(disc.center() - QPointF(2, 2), 10);
        cloth.setColorAt(0, feltCentre);
        cloth.setColorAt(0.7, felt);
        cloth.setColorAt(1, feltEdge);
        p.setPen(QPen(gold, 1.2));
        p.setBrush(cloth);
        p.drawEllipse(disc);

        QPainterPath arrow;
        // The triangle's centroid, about (9.8, 9.5), lies near the disc centre (9.5, 9.5), so the
        // arrow sits in the middle of the disc.
        arrow.moveTo(7.5, 5);
        arrow.lineTo(14.5, 9.5);
        arrow.lineTo(7.5, 14);
        arrow.closeSubpath();
        p.setPen(QPen(boneEdge, 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ivoryFill(arrow.boundingRect()));
        p.drawPath(arrow);
    });
}

}  // namespace resources::icons
