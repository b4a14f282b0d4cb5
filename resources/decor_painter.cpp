/*
 * Paints the table's surroundings: the felt cloth, the gold frame round the newest bone, the turn
 * arrow, the watcher's eyes, the winner's parchment panel and the labelled buttons. All but the
 * cloth are vector shapes drawn through kit::painted; the cloth is built pixel by pixel in a
 * QImage so each pixel can carry grain from grain(), then turned into a pixmap at the requested
 * ratio.
 */
#include "resources/decor_painter.h"

#include "resources/paint_kit.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace resources::decor {

using namespace kit::colour;

namespace {

QRectF whole(QSize size) { return QRectF(QPointF(0, 0), QSizeF(size)); }

// A fixed hash of a pixel position: the felt's grain is the same on every
// call and does not shift when the cloth is resized.
int grain(int x, int y)
{
    // Multiplying and shifting mixes both coordinates so neighbouring positions get unrelated
    // values; only x and y feed in, so a pixel always gets the same grain.
    quint32 h = quint32(x) * 0x9E3779B1u ^ quint32(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return int(h & 0xFF) - 128;
}

QPixmap fromImage(QImage image, qreal dpr)
{
    // The image holds device pixels; setting the ratio makes the pixmap report the caller's
    // logical size.
    image.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(std::move(image));
}

}  // namespace

QPixmap cloth(QSize size, qreal dpr)
{
    const QPixmap probe = kit::canvas(size, dpr);
    // When kit::canvas gives a null pixmap for this size and ratio, that null pixmap is returned
    // and no image is built.
    if (probe.isNull())
        return probe;
    // The image takes the probe's pixel size, so the grain is laid per device pixel; RGB32 is
    // opaque and lets each scan line be read as QRgb values.
    QImage img(probe.size(), QImage::Format_RGB32);
    {
        // The painter lives only in this block, so it has finished with the image before the loop
        // below writes pixels directly.
        QPainter p(&img);
        const QRectF r(QPointF(0, 0), QSizeF(img.size()));
        // Lit from above the middle, darkening towards the edges.
        QRadialGradient light(QPointF(r.center().x(), r.height() * 0.45), qMax(r.width(), r.height()) * 0.72);
        light.setColorAt(0, feltCentre);
        light.setColorAt(0.55, felt);
        light.setColorAt(1, feltEdge);
        p.fillRect(r, light);
    }
    // Felt fibres: a fine speckle over a softer streak along the weave.
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // d stays within -8..7: the fine term reaches 5 times ±128 and the streak term 3
            // times, and their sum divided by 128 truncates towards zero. Dividing x by 3 gives
            // three neighbouring pixels the same streak value.
            const int d = (grain(x, y) * 5 + grain(x / 3, y) * 3) / 128;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255), qBound(0, qBlue(c) + d, 255));
        }
    }
    return fromImage(std::move(img), dpr);
}

QPixmap frame(QSize size, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const QRectF outer = whole(size).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient g(outer.topLeft(), outer.bottomRight());
        g.setColorAt(0, goldLight);
        g.setColorAt(0.45, gold);
        g.setColorAt(0.6, goldLight);
        g.setColorAt(1, goldDark);
        p.setPen(QPen(goldDark, 1));
        p.setBrush(g);
        p.drawRoundedRect(outer, 5, 5);
        // Open the middle; the gold goes on a little under the bone so its
        // rounded corners show gold rather than cloth.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The opening is 5 pixels in from every side with 2-pixel corners, leaving a gold band 5
        // pixels wide.
        p.drawRoundedRect(whole(size).adjusted(5, 5, -5, -5), 2, 2);
    });
}

QPixmap arrow(QSize size, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const qreal w = size.width(), h = size.height();
        // A right-pointing arrow: a short shaft and a broad head.
        QPainterPath path;
        // The 0.8 inset keeps the 1-pixel outline inside the pixmap; at 24 by 16 the shaft spans y
        // 5.1 to 10.9 and the tip sits at (23.2, 8).
        path.moveTo(0.8, h * 0.32);
        path.lineTo(w * 0.5, h * 0.32);
        path.lineTo(w * 0.5, 0.8);
        path.lineTo(w - 0.8, h / 2.0);
        path.lineTo(w * 0.5, h - 0.8);
        path.lineTo(w * 0.5, h * 0.68);
        path.lineTo(0.8, h * 0.68);
        path.closeSubpath();
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, goldLight);
        g.setColorAt(0.5, gold);
        g.setColorAt(1, goldDark);
        p.setPen(QPen(QColor(0x4A, 0x32, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(path);
    });
}

QPixmap eyes(QSize size, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const qreal w = size.width(), h = size.height();
        // The eyes sit at 27% and 73% of the width with half-widths of 21%, so they span 6..48%
        // and 52..94% and never meet.
        const qreal rx = w * 0.21, ry = h * 0.45;
        // The iris is capped by both radii so it stays inside the white: at 30 by 16, rx is 6.3,
        // ry 7.2 and the iris 3.78.
        const qreal iris = qMin(ry * 0.72, rx * 0.6);
        for (qreal cx : {w * 0.27, w * 0.73}) {
            const QPointF c(cx, h / 2.0);
            QRadialGradient white(c, rx, c - QPointF(0, ry * 0.4));
            white.setColorAt(0, Qt::white);
            white.setColorAt(1, QColor(0xD8, 0xD8, 0xD0));
            p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
            p.setBrush(white);
            p.drawEllipse(c, rx - 0.5, ry - 0.5);
            // Both eyes glance the same way, towards the board.
            const QPointF look = c + QPointF(rx * 0.22, 0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x3A, 0x6E, 0xA8));
            p.drawEllipse(look, iris, iris);
            p.setBrush(QColor(0x10, 0x10, 0x10));
            p.drawEllipse(look, iris * 0.5, iris * 0.5);
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawEllipse(look - QPointF(iris * 0.35, iris * 0.35), iris * 0.25, iris * 0.25);
        }
    });
}

QPixmap panel(QSize size, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        // Inset by one pixel so the 2-pixel border, centred on the outline, stays whole inside the
        // pixmap.
        const QRectF outer = whole(size).adjusted(1, 1, -1, -1);
        QLinearGradient parchment(outer.topLeft(), outer.bottomLeft());
        parchment.setColorAt(0, QColor(0xFF, 0xF8, 0xDE));
        parchment.setColorAt(1, QColor(0xF0, 0xDA, 0x98));
        p.setPen(QPen(goldDark, 2));
        p.setBrush(parchment);
        p.drawRoundedRect(outer, 8, 8);
        p.setPen(QPen(gold, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 5, 5);
    });
}

QPixmap button(const ButtonStyle &style, QSize size, bool pressed, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const QRectF outer = whole(size).adjusted(0.5, 0.5, -0.5, -0.5);
        // Corners are a third of the height but at most 7: height 18 gives 6, height 24 gives 7.
        const qreal radius = qMin<qreal>(size.height() / 3.0, 7);

        // Raised: lit from above. Pressed: darker and lit from below, as if sunk in.
        const QColor top = pressed ? style.tint.darker(150) : style.tint.lighter(135);
        const QColor bottom = pressed ? style.tint.darker(110) : style.tint.darker(135);
        QLinearGradient body(outer.topLeft(), outer.bottomLeft());
        body.setColorAt(0, top);
        body.setColorAt(0.5, pressed ? style.tint.darker(130) : style.tint);
        body.setColorAt(1, bottom);
        p.setPen(QPen(style.tint.darker(250), 1));
        p.setBrush(body);
        p.drawRoundedRect(outer, radius, radius);
        if (!pressed) {
            QLinearGradient gloss(outer.topLeft(), outer.bottomLeft());
            gloss.setColorAt(0, QColor(255, 255, 255, 140));
            gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
            p.setPen(QPen(QBrush(gloss), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        }

        QFont font;
        font.setStyleHint(QFont::SansSerif);
        font.setBold(true);
        // Text is 48% of the height, kept within 8..15 pixels: height 24 gives 11.
        font.setPixelSize(qBound(8, int(size.height() * 0.48), 15));
        p.setFont(font);
        const QRectF text = whole(size).translated(0, pressed ? 1 : 0);
        p.setPen(QColor(0, 0, 0, 160));
        p.drawText(text.translated(0, 1), Qt::AlignCenter, style.label);
        p.setPen(pressed ? QColor(0xF0, 0xF0, 0xE8) : Qt::white);
        p.drawText(text, Qt::AlignCenter, style.label);
    });
}

}  // namespace resources::decor
