#pragma once
// Helpers shared by the painters of the artwork: an empty transparent canvas
// at a display scale, the table's colours, and the caching of what was drawn.
#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QSizeF>

#include <functional>

namespace resources::kit {

// Transparent pixmap of the given logical size at device pixel ratio dpr; a
// null pixmap when the size is empty or the ratio is not positive.
QPixmap canvas(QSize logical, qreal dpr);
// A canvas painted by paint with antialiased shapes and text; null as canvas().
QPixmap painted(QSize logical, qreal dpr, const std::function<void(QPainter &)> &paint);

// The picture stored under key, drawn by make on first use. Pictures are
// pure functions of their arguments, so a cached one equals a fresh one.
QPixmap cached(const QString &key, const std::function<QPixmap()> &make);

namespace colour {
inline const QColor ivoryLight{0xFF, 0xFC, 0xF0};
inline const QColor ivory{0xF4, 0xEC, 0xD4};
inline const QColor ivoryShade{0xDC, 0xCF, 0xAC};
inline const QColor boneEdge{0x7A, 0x69, 0x47};
inline const QColor groove{0x3B, 0x32, 0x26};
inline const QColor pipLight{0x4D, 0x45, 0x3C};
inline const QColor pipDark{0x0E, 0x0B, 0x08};
inline const QColor goldLight{0xFF, 0xE8, 0x8C};
inline const QColor gold{0xD9, 0xA4, 0x1A};
inline const QColor goldDark{0x7E, 0x5A, 0x06};
inline const QColor feltCentre{0x2F, 0x80, 0x4B};
inline const QColor felt{0x22, 0x69, 0x3B};
inline const QColor feltEdge{0x10, 0x3A, 0x20};
}  // namespace colour

}  // namespace resources::kit
