/*
 * Draws each button icon once into a fixed-size pixmap at scale 1 with antialiasing and wraps it
 * in a QIcon, so at other sizes the icon is scaled rather than redrawn.
 */
#include "shell/buttonicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace shell {

namespace buttonicons {
namespace {

QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

}  // namespace

QIcon phrase(int n)
{
    static const QColor kColours[9] = {Qt::red,  QColor(255, 140, 0), QColor(200, 170, 0),
                                       Qt::darkGreen, Qt::blue, QColor(128, 0, 128),
                                       Qt::darkCyan, Qt::magenta, Qt::darkRed};
    QPixmap pm = canvas(15, 13);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    // Half-pixel offsets put the 1-pixel outline on pixel centres, which keeps it sharp.
    bubble.addRoundedRect(QRectF(0.5, 0.5, 14, 9), 3, 3);
    bubble.moveTo(3, 9.5);
    bubble.lineTo(2, 12.5);
    bubble.lineTo(7, 9.5);
    p.setPen(QPen(Qt::black, 1));
    // (n - 1 + 9) % 9 maps 1..9 to 0..8, and n = 0 wraps to 8, the last colour.
    p.setBrush(kColours[(n - 1 + 9) % 9]);
    // simplified() merges the tail into the rounded rectangle, so the outline has no seam between
    // them.
    p.drawPath(bubble.simplified());
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    // The number is centred in the top 10 rows, above the tail.
    p.drawText(QRectF(0, 0, 15, 10), Qt::AlignCenter, QString::number(n));
    return QIcon(pm);
}

QIcon sounds()
{
    QPixmap pm = canvas(15, 13);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::darkGray);
    const QPointF speaker[] = {{1, 4.5}, {4, 4.5}, {8, 1}, {8, 12}, {4, 8.5}, {1, 8.5}};
    p.drawPolygon(speaker, 6);
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: each arc starts at -60° and sweeps 120°, opening to
    // the right of the cone.
    p.drawArc(QRectF(6, 3, 5, 7), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6, 1, 8, 11), -60 * 16, 120 * 16);
    return QIcon(pm);
}

QIcon start()
{
    QPixmap pm = canvas(20, 20);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGreen, 1));
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QRectF(0.5, 0.5, 19, 19));
    p.setBrush(Qt::white);
    const QPointF arrow[] = {{7, 5}, {15, 10}, {7, 15}};
    p.drawPolygon(arrow, 3);
    return QIcon(pm);
}

}  // namespace buttonicons

}  // namespace shell
