/*
 * Makes the transparent, scaled pixmaps the painters draw on, and keeps drawn pictures in the
 * process-wide QPixmapCache so each key is drawn only once.
 */
#include "resources/paint_kit.h"

#include <QPixmapCache>
#include <QtMath>

namespace resources::kit {

QPixmap canvas(QSize logical, qreal dpr)
{
    if (logical.isEmpty() || !(dpr > 0))
        return {};
    // Device pixels are rounded from logical ones: a 15x13 canvas at dpr 1.5 becomes 23x20, while
    // a 1x1 canvas at 0.4 rounds to nothing and gives null.
    const QSize device(qRound(logical.width() * dpr), qRound(logical.height() * dpr));
    if (device.isEmpty())
        return {};
    QPixmap pm(device);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

QPixmap painted(QSize logical, qreal dpr, const std::function<void(QPainter &)> &paint)
{
    QPixmap pm = canvas(logical, dpr);
    if (pm.isNull())
        return pm;
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paint(p);
    return pm;
}

QPixmap cached(const QString &key, const std::function<QPixmap()> &make)
{
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = make();
    // A null picture is not stored, so make runs again on the next call.
    if (!pm.isNull())
        QPixmapCache::insert(key, pm);
    return pm;
}

}  // namespace resources::kit
