#include "resources/brand_painter.h"

#include "resources/paint_kit.h"

#include <QFontMetricsF>
#include <QSvgRenderer>

// Q_INIT_RESOURCE names a function in the global namespace, so it cannot
// be called from inside ours.
static void initProgramIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace resources::brand {

using namespace kit::colour;

namespace {

// The pips scattered over the backdrop sit on a lattice this far apart and
// are barely darker than the ivory, so text on top stays the thing one reads.
constexpr qreal kLattice = 22.0;
constexpr qreal kPipRadius = 1.6;
constexpr int kPipAlpha = 26;

// The logo's domino: its height against the logo's, and its upright shape.
constexpr qreal kTileShare = 0.84;
constexpr qreal kTileAspect = 0.5;
constexpr int kSmallestText = 6;

void pipAt(QPainter &p, QPointF centre, qreal r) { p.drawEllipse(centre, r, r); }

// A small upright domino with a face of five over three.
void tile(QPainter &p, const QRectF &r)
{
    const qreal radius = r.width() * 0.16;
    QLinearGradient face(r.topLeft(), r.bottomRight());
    face.setColorAt(0, ivoryLight);
    face.setColorAt(1, ivoryShade);
    p.setPen(QPen(boneEdge, qMax<qreal>(1.0, r.width() / 24)));
    p.setBrush(face);
    p.drawRoundedRect(r, radius, radius);
    const qreal mid = r.top() + r.height() / 2;
    p.setPen(QPen(groove, qMax<qreal>(0.8, r.width() / 30)));
    p.drawLine(QPointF(r.left() + r.width() * 0.15, mid), QPointF(r.right() - r.width() * 0.15, mid));
    p.setPen(Qt::NoPen);
    p.setBrush(pipDark);
    const qreal step = r.width() * 0.27, pr = r.width() * 0.09;
    const QPointF top(r.center().x(), r.top() + r.height() / 4);
    const QPointF bottom(r.center().x(), r.top() + r.height() * 3 / 4);
    for (QPointF d : {QPointF(-1, -1), QPointF(1, -1), QPointF(0, 0), QPointF(-1, 1), QPointF(1, 1)})
        pipAt(p, top + d * step, pr);
    for (QPointF d : {QPointF(-1, -1), QPointF(0, 0), QPointF(1, 1)})
        pipAt(p, bottom + d * step, pr);
}

}  // namespace

QPixmap backdrop(QSize size, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        QLinearGradient sheen(r.topLeft(), r.bottomLeft());
        sheen.setColorAt(0, ivoryLight);
        sheen.setColorAt(1, ivory);
        p.fillRect(r, sheen);
        // Pips in threes along a diagonal, as on the face of a bone.
        p.setPen(Qt::NoPen);
        QColor pip = pipDark;
        pip.setAlpha(kPipAlpha);
        p.setBrush(pip);
        for (qreal y = kLattice / 2; y < r.height(); y += kLattice * 2)
            for (qreal x = kLattice / 2; x < r.width(); x += kLattice * 2)
                for (int k = -1; k <= 1; ++k)
                    pipAt(p, QPointF(x + k * kPipRadius * 3, y + k * kPipRadius * 3), kPipRadius);
        // A felt-green rule along the top edge ties the panel to the table above.
        p.fillRect(QRectF(0, 0, r.width(), 2), felt);
    });
}

QPixmap logo(QSize size, qreal dpr)
{
    return kit::painted(size, dpr, [&](QPainter &p) {
        const qreal h = size.height();
        const qreal tileH = h * kTileShare;
        const QRectF tileRect(h * 0.08, (h - tileH) / 2, tileH * kTileAspect, tileH);
        tile(p, tileRect);

        const qreal wordsLeft = tileRect.right() + tileRect.width() * 0.35;
        const QRectF words(wordsLeft, 0, size.width() - wordsLeft, h);
        QFont font;
        font.setStyleHint(QFont::Serif);
        font.setFamily("DejaVu Serif");
        font.setBold(true);
        // A tall logo stacks the two words, a thin strip keeps them on one line.
        const bool stacked = size.width() < h * 5;
        const QString text = stacked ? QStringLiteral("Tesserin\nDominoes") : QStringLiteral("Tesserin Dominoes");
        // As large as the height allows, then smaller until the words fit across.
        for (int px = qMax(kSmallestText, int(h * (stacked ? 0.36 : 0.72))); px >= kSmallestText; --px) {
            font.setPixelSize(px);
            if (QFontMetricsF(font).boundingRect(words, Qt::AlignLeft | Qt::AlignVCenter, text).width()
                <= words.width())
                break;
        }
        p.setFont(font);
        p.setPen(QColor(0, 0, 0, 70));
        p.drawText(words.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.setPen(felt);
        p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, text);
    });
}

QPixmap programIcon(QSize size, qreal dpr)
{
    static const bool registered = (initProgramIconResource(), true);
    Q_UNUSED(registered);
    // The desktop's icon file is the one drawing of it; here it is rendered
    // as shapes at the asked scale, never scaled from pixels.
    QSvgRenderer drawing(QStringLiteral(":/program-icon.svg"));
    return kit::painted(size, dpr, [&](QPainter &p) { drawing.render(&p, QRectF(QPointF(0, 0), QSizeF(size))); });
}

}  // namespace resources::brand
