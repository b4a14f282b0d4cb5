/*
 * Supplies a picture painted in code for the menu bar's extension button icon. Every other
 * standard icon is passed to the proxied style.
 */
#include "app/lean_style.h"

#include "resources/painted_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace app {

namespace {

// Two chevrons pointing right, in the colour of a button's text.
QPixmap moreItems(QSize size, qreal dpr)
{
    // Sized in device pixels and tagged with the ratio, so the points below are in logical units.
    QPixmap picture(size * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QGuiApplication::palette().color(QPalette::ButtonText), 1.5));
    const qreal w = size.width();
    const qreal h = size.height();
    // Each chevron is 18% of the width wide, starting at 30% and 55%. On a 16-pixel square that is
    // at 4.8 and 8.8.
    for (const qreal left : {0.3 * w, 0.55 * w})
        p.drawPolyline(QPolygonF{{left, 0.3 * h}, {left + 0.18 * w, 0.5 * h}, {left, 0.7 * h}});
    return picture;
}

}  // namespace

QIcon LeanStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton)
        return resources::paintedIcon(moreItems);
    return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace app
