#include "paint_kit.h"

#include <QPixmapCache>
#include <QtMath>

namespace artwork::kit {

QPixmap canvas(QSize logical, qreal dpr)
{
    if (logical.isEmpty() || !(dpr > 0))
        return {};
    const QSize device(qRound(logical.width() * dpr), qRound(logical.height() * dpr));
    if (device.isEmpty())
        return {};
    QPixmap pm(device);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

QPixmap cached(const QString &key, const std::function<QPixmap()> &make)
{
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = make();
    if (!pm.isNull())
        QPixmapCache::insert(key, pm);
    return pm;
}

}  // namespace artwork::kit
